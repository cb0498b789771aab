// The long text form of a failure for the log: its type, its message and the
// chain of lower failures it wraps.
#pragma once

#include <exception>
#include <string>

namespace nelto::ocr {

std::string DescribeException(const std::exception& failure);

}  // namespace nelto::ocr
