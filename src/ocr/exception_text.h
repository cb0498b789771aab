// Text forms of a failure and the chain of lower failures it wraps: the long
// one for the log (each failure's type and message), and a plain one for a
// person (the messages alone).
#pragma once

#include <exception>
#include <string>

namespace nelto::ocr {

// "type: message ---> type: message ..."
std::string DescribeException(const std::exception& failure);
// "message: message ...": what a user of a tool reads, with no type names.
std::string DescribeCauses(const std::exception& failure);

}  // namespace nelto::ocr
