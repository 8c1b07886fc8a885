#pragma once

// The exception family handlers raise and the application displays.

#include <exception>
#include <string>

class Exception : public std::exception {
  public:
    explicit Exception(std::string message) : Message(std::move(message)) {}
    const char* what() const noexcept override { return Message.c_str(); }

    std::string Message;
};

// A text that is not the number asked for.
class EConvertError : public Exception {
    using Exception::Exception;
};

// Reading or writing an INI file failed.
class EIniFileException : public Exception {
    using Exception::Exception;
};

// An embedded control could not be created or failed.
class EOleError : public Exception {
    using Exception::Exception;
};

// A file operation failed.
class EInOutError : public Exception {
    using Exception::Exception;
};

// A registry value could not be read as asked.
class ERegistryException : public Exception {
    using Exception::Exception;
};

// A picture file of an unknown or broken format.
class EInvalidGraphic : public Exception {
    using Exception::Exception;
};

// A property was given a value it cannot take.
class EInvalidOperation : public Exception {
    using Exception::Exception;
};
