/*
 * Builds user-facing text for an errno value: a Japanese phrase from a fixed table when there is
 * one, joined with a full-width colon to the strerror message, which is decoded from the local
 * 8-bit encoding.
 */
#include "SystemErrorText.h"

#include <cerrno>
#include <cstring>

namespace logven::notepad {
namespace {

QString japaneseFor(int errnum) {
  switch (errnum) {
    case ENOENT:
      return QStringLiteral("ファイルまたはフォルダーがありません");
    case EACCES:
    case EPERM:
      return QStringLiteral("アクセスが許可されていません");
    case ENOSPC:
    case EDQUOT:
      return QStringLiteral("ディスクの空き容量が足りません");
    case EROFS:
      return QStringLiteral("読み取り専用のファイルシステムです");
    case EISDIR:
      return QStringLiteral("フォルダーです");
    case ENOTDIR:
      return QStringLiteral("パスの途中がフォルダーではありません");
    case EMFILE:
    case ENFILE:
      return QStringLiteral("開いているファイルが多すぎます");
    case EINVAL:
      return QStringLiteral("通常のファイルではありません");
    case EIO:
      return QStringLiteral("読み書きの途中でエラーが起きました");
    case ENAMETOOLONG:
      return QStringLiteral("名前が長すぎます");
    case ENOMEM:
      return QStringLiteral("メモリーが足りません");
    // Codes outside the table give an empty string, so systemErrorText shows the system message
    // alone.
    default:
      return {};
  }
}

}  // namespace

QString systemErrorText(int errnum) {
  const QString system = QString::fromLocal8Bit(std::strerror(errnum));
  const QString japanese = japaneseFor(errnum);
  return japanese.isEmpty() ? system : japanese + QStringLiteral("：") + system;
}

}  // namespace logven::notepad
