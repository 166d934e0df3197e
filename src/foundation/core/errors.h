#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace tarvo {

// The base of everything the library throws. what() is the UTF-8 message that reaches the host.
class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A text that is not the number, date or time asked for.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// A position outside a list.
class EListError : public Exception {
 public:
  using Exception::Exception;
  // The one text of this error, which hosts see: "List index out of bounds (-1)".
  static EListError OutOfBounds(int index) {
    return EListError("List index out of bounds (" + std::to_string(index) + ")");
  }
};

class EZarqException : public Exception {
 public:
  using Exception::Exception;
};

// A failure of the fiscal-document framework; the base of the CT-e and MDF-e exceptions.
class EZarqDFeException : public EZarqException {
 public:
  using EZarqException::EZarqException;
};

// The certificate's private key is missing or cannot be exported.
class EZarqDFeExceptionNoPrivateKey : public EZarqDFeException {
 public:
  using EZarqDFeException::EZarqDFeException;
};

// The text of `error` that a user may read. The library's own messages and those of its platform layer stand as
// they are; a failure of the operating system is told by its code and the system's description of it; anything else
// is a fault of the library, whose standard-library wording means nothing to a user, and gives kErroInterno.
inline constexpr const char* kErroInterno = "Erro interno da biblioteca: a operação foi interrompida.";
std::string ErrorMessage(const std::exception& error);

}  // namespace tarvo
