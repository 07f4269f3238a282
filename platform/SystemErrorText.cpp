#include "platform/SystemErrorText.h"

#include <QCoreApplication>
#include <cstring>

#include "engine/SystemErrorText.h"

namespace logven::platform {

namespace {

// The error numbers of the C library (errno.h stops below 140 on Linux).
constexpr int kLastError = 200;

// The texts a failed Qt file operation may give for error: the C library's (in the language of the
// locale, and the untranslated description) and Qt's own, which Qt's translation may have replaced.
bool SaysError(const QString& text, int error) {
  char buffer[256];
  if (text == QString::fromLocal8Bit(::strerror_r(error, buffer, sizeof buffer))) return true;
  const char* description = ::strerrordesc_np(error);
  if (description == nullptr) return false;
  return text == QString::fromUtf8(description) || text == QCoreApplication::translate("QIODevice", description);
}

}  // namespace

QString systemErrorText(int error) {
  return QString::fromStdString(engine::SystemErrorText(error));
}

QString systemErrorText(const QString& qtText) {
  // Qt's text for opening a folder as a file is its own.
  static const char* const kFolder = "file to open is a directory";
  if (qtText == QString::fromUtf8(kFolder) || qtText == QCoreApplication::translate("QIODevice", kFolder))
    return systemErrorText(EISDIR);
  for (int error = 1; error <= kLastError; ++error) {
    if (SaysError(qtText, error)) return systemErrorText(error);
  }
  return qtText;
}

}  // namespace logven::platform
