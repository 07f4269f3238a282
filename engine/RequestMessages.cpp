/*
 * Turns a request failure into the Shift-JIS message the window shows, and tells whether the
 * keyword box should take the focus afterwards; the two RNo messages put the separator between a
 * head text and a shared tail text.
 */
#include <string>

#include "JapaneseTexts.h"
#include "SearchRequest.h"

namespace logven::engine {

std::string RequestFailureMessage(RequestFailure failure, char separator) {
  switch (failure) {
    case RequestFailure::NoKeyword:
      return std::string(texts::kNoKeyword);
    case RequestFailure::NoRegisteredFiles:
      return std::string(texts::kNoRegisteredFiles);
    case RequestFailure::NoSelectedFile:
      return std::string(texts::kNoSelectedFile);
    case RequestFailure::NoNumber:
      // With separator ';' the message is the head text, then ';', then the tail text.
      return std::string(texts::kNoNumberHead) + separator + std::string(texts::kNumberTail);
    case RequestFailure::NumberNotFound:
      return std::string(texts::kNumberNotFoundHead) + separator + std::string(texts::kNumberTail);
    case RequestFailure::NumberLost:
      return std::string(texts::kNumberLost);
  }
  return {};
}

bool FailureFocusesKeywordBox(RequestFailure failure) {
  return failure != RequestFailure::NoRegisteredFiles && failure != RequestFailure::NoSelectedFile;
}

}  // namespace logven::engine
