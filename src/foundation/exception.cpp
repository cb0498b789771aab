#include "foundation/exception.h"

#include <cerrno>
#include <cstring>

namespace nelto {

std::string ComposeArgumentMessage(std::string_view message, std::string_view paramName) {
  std::string text(message);
  if (!paramName.empty()) {
    text += " Arg_ParamName_Name, ";
    text += paramName;
  }
  return text;
}

ArgumentOutOfRangeException::ArgumentOutOfRangeException(std::string_view paramName,
                                                         std::string_view message,
                                                         std::string_view actualValue)
    : ArgumentException(Composed{},
                        ComposeArgumentMessage(message, paramName) +
                            "\nArgumentOutOfRange_ActualValue, " + std::string(actualValue),
                        paramName) {}

void ThrowIoError(int errorNumber, std::string_view path) {
  std::string message(std::strerror(errorNumber));
  if (!path.empty()) {
    message += " : '";
    message += path;
    message += "'";
  }
  switch (errorNumber) {
    case ENOENT:
      throw FileNotFoundException(message);
    case ENOTDIR:
      throw DirectoryNotFoundException(message);
    case EACCES:
    case EPERM:
    case EROFS:
      throw UnauthorizedAccessException(message);
    default:
      throw IOException(message);
  }
}

}  // namespace nelto
