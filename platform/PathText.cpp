#include "platform/PathText.h"

#include <optional>

#include "shiftjis/ShiftJisQString.h"
#include "shiftjis/Utf8Char.h"

namespace logven::platform {
namespace {

constexpr char16_t kEscapeBase = 0xDC00;  // byte b stands as U+DC00 + b (b is 0x80 or more)

// The bytes as Shift-JIS, when they are that.
std::optional<QString> asShiftJis(std::string_view bytes) {
  bool whole = false;
  QString read = shiftjis::DecodeShiftJis(bytes, &whole);
  if (!whole) return std::nullopt;
  return read;
}

QString readableName(std::string_view name) {
  if (isUtf8(name)) return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  if (auto sjis = asShiftJis(name)) return *sjis;
  // Both in one name (a Shift-JIS name given a UTF-8 ending): character by character, UTF-8 where
  // it is that, else a Shift-JIS character, else U+FFFD for the byte.
  QString out;
  char32_t cp;
  for (std::size_t i = 0; i < name.size();) {
    if (const std::size_t n = text::Utf8CharAt(name, i, cp)) {
      out += QString::fromUtf8(name.data() + i, static_cast<qsizetype>(n));
      i += n;
    } else if (auto pair = i + 1 < name.size() ? asShiftJis(name.substr(i, 2)) : std::nullopt;
               pair && pair->size() == 1) {
      out += *pair;
      i += 2;
    } else if (auto single = asShiftJis(name.substr(i, 1))) {
      out += *single;
      ++i;
    } else {
      out += QChar(0xFFFD);
      ++i;
    }
  }
  return out;
}

}  // namespace

bool isUtf8(std::string_view bytes) {
  char32_t cp;
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t n = text::Utf8CharAt(bytes, i, cp);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

QString pathAsText(std::string_view bytes) {
  QString out;
  out.reserve(static_cast<qsizetype>(bytes.size()));
  char32_t cp;
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t n = text::Utf8CharAt(bytes, i, cp);
    if (n == 0) {
      out += QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[i])));
      ++i;
      continue;
    }
    if (cp >= 0x10000) {
      out += QChar(QChar::highSurrogate(cp));
      out += QChar(QChar::lowSurrogate(cp));
    } else {
      out += QChar(static_cast<char16_t>(cp));
    }
    i += n;
  }
  return out;
}

std::string pathFromText(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t u = text[i].unicode();
    char32_t cp = u;
    if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      cp = QChar::surrogateToUcs4(u, text[++i].unicode());
    } else if (u >= kEscapeBase + 0x80 && u <= kEscapeBase + 0xFF) {
      out += static_cast<char>(u - kEscapeBase);  // a byte that was not UTF-8
      continue;
    } else if (QChar::isSurrogate(u)) {
      out += '?';  // a lone surrogate of no path
      continue;
    }
    text::AppendUtf8(cp, out);
  }
  return out;
}

QString readablePath(std::string_view bytes) {
  QString out;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = bytes.find('/', start);
    out += readableName(bytes.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) break;
    out += QLatin1Char('/');
    start = slash + 1;
  }
  return out;
}

QString readablePathText(const QString& text) {
  return readablePath(pathFromText(text));
}

}  // namespace logven::platform
