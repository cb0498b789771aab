// The library's failure types. Every failure inside the library is one of these
// exceptions; the C boundary turns the message into the host's error text.
// Messages are UTF-8 because that is the form they leave the library in.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace nelto {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message, std::exception_ptr inner = nullptr)
      : message_(std::move(message)), inner_(std::move(inner)) {}

  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const noexcept { return message_; }
  // The lower failure this one wraps; it never reaches the host's error text.
  const std::exception_ptr& Inner() const noexcept { return inner_; }

 private:
  std::string message_;
  std::exception_ptr inner_;
};

// Failures about one argument append the parameter's name to their message as
// " Arg_ParamName_Name, <name>", and out-of-range failures the offending value
// as "\nArgumentOutOfRange_ActualValue, <value>", so that every export reports
// them in one form.
std::string ComposeArgumentMessage(std::string_view message, std::string_view paramName);

class ArgumentException : public Exception {
 public:
  explicit ArgumentException(std::string_view message, std::string_view paramName = {},
                             std::exception_ptr inner = nullptr)
      : Exception(ComposeArgumentMessage(message, paramName), std::move(inner)),
        paramName_(paramName) {}
  const std::string& ParamName() const noexcept { return paramName_; }

 protected:
  struct Composed {};
  ArgumentException(Composed, std::string composed, std::string_view paramName)
      : Exception(std::move(composed)), paramName_(paramName) {}

 private:
  std::string paramName_;
};

class ArgumentNullException : public ArgumentException {
 public:
  explicit ArgumentNullException(std::string_view paramName = {},
                                 std::string_view message = "ArgumentNull_Generic")
      : ArgumentException(message, paramName) {}
};

class ArgumentOutOfRangeException : public ArgumentException {
 public:
  explicit ArgumentOutOfRangeException(std::string_view paramName = {},
                                       std::string_view message = "ArgumentOutOfRange_Generic")
      : ArgumentException(message, paramName) {}
  ArgumentOutOfRangeException(std::string_view paramName, std::string_view message,
                              std::string_view actualValue);
};

#define NELTO_SIMPLE_EXCEPTION(Name, Base, DefaultMessage)                              \
  class Name : public Base {                                                            \
   public:                                                                              \
    explicit Name(std::string message = DefaultMessage, std::exception_ptr inner = nullptr) \
        : Base(std::move(message), std::move(inner)) {}                                 \
  }

NELTO_SIMPLE_EXCEPTION(InvalidOperationException, Exception, "InvalidOperation_Generic");
NELTO_SIMPLE_EXCEPTION(ObjectDisposedException, InvalidOperationException, "ObjectDisposed_Generic");
NELTO_SIMPLE_EXCEPTION(NotImplementedException, Exception, "Arg_NotImplementedException");
NELTO_SIMPLE_EXCEPTION(NotSupportedException, Exception, "Arg_NotSupportedException");
NELTO_SIMPLE_EXCEPTION(InvalidCastException, Exception, "Arg_InvalidCastException");
NELTO_SIMPLE_EXCEPTION(NullReferenceException, Exception, "Arg_NullReferenceException");
NELTO_SIMPLE_EXCEPTION(IndexOutOfRangeException, Exception, "Arg_IndexOutOfRangeException");
NELTO_SIMPLE_EXCEPTION(OverflowException, Exception, "Arg_OverflowException");
NELTO_SIMPLE_EXCEPTION(DivideByZeroException, Exception, "Arg_DivideByZero");
NELTO_SIMPLE_EXCEPTION(FormatException, Exception, "Arg_FormatException");
NELTO_SIMPLE_EXCEPTION(KeyNotFoundException, Exception, "Arg_KeyNotFound");
NELTO_SIMPLE_EXCEPTION(OutOfMemoryException, Exception, "Arg_OutOfMemoryException");
NELTO_SIMPLE_EXCEPTION(IOException, Exception, "Arg_IOException");
NELTO_SIMPLE_EXCEPTION(FileNotFoundException, IOException, "IO_FileNotFound");
NELTO_SIMPLE_EXCEPTION(DirectoryNotFoundException, IOException, "IO_PathNotFound_NoPathName");
NELTO_SIMPLE_EXCEPTION(UnauthorizedAccessException, Exception, "UnauthorizedAccess_IODenied_NoPathName");
NELTO_SIMPLE_EXCEPTION(DllNotFoundException, Exception, "Arg_DllNotFoundException");
NELTO_SIMPLE_EXCEPTION(EntryPointNotFoundException, Exception, "Arg_EntryPointNotFoundException");

#undef NELTO_SIMPLE_EXCEPTION

// An I/O failure of the operating system, with the path it concerns and errno's text.
[[noreturn]] void ThrowIoError(int errorNumber, std::string_view path);

}  // namespace nelto
