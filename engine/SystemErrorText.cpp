/*
 * Turns an error number into the program's message text: an errno listed in kKnown gets its
 * Japanese phrase followed by the system's strerror_r text in full-width brackets, while any other
 * value gets the system text alone.
 */
#include "SystemErrorText.h"

#include <cerrno>
#include <cstring>
#include <string_view>

namespace logven::engine {

namespace {

struct Known {
  int error;
  std::string_view japanese;
};

// Some errors share one phrase (EACCES and EPERM, EMFILE and ENFILE); the lookup scans the table
// in order and takes the first matching entry.
constexpr Known kKnown[] = {
    {ENOSPC, "ディスクに空きがありません"},
    {EDQUOT, "ディスクの使用量の上限に達しました"},
    {EROFS, "読み取り専用のディスクです"},
    {EACCES, "アクセスする権限がありません"},
    {EPERM, "アクセスする権限がありません"},
    {ENOENT, "ファイルまたはフォルダーが見つかりません"},
    {ENOTDIR, "フォルダーではありません"},
    {EISDIR, "ファイルではなくフォルダーです"},
    {EMFILE, "開いているファイルが多すぎます"},
    {ENFILE, "開いているファイルが多すぎます"},
    {EINVAL, "指定が正しくありません"},
    {EEXIST, "同じ名前のファイルまたはフォルダーがあります"},
    {ENOTEMPTY, "フォルダーが空ではありません"},
    {ENAMETOOLONG, "名前が長すぎます"},
    {EFBIG, "ファイルが大きすぎます"},
    {EIO, "ディスクの読み書きでエラーが起きました"},
    {ENOMEM, "メモリーが足りません"},
    {EBUSY, "使用中です"},
    {ETXTBSY, "実行中のプログラムのため書き換えられません"},
    {ELOOP, "シンボリックリンクの参照が多すぎます"},
};

}  // namespace

std::string SystemErrorText(int error) {
  char buffer[256];
  // The GNU strerror_r: safe on any thread, and it may give a text of its own instead of the buffer.
  const std::string system = ::strerror_r(error, buffer, sizeof buffer);
  for (const Known& k : kKnown) {
    if (k.error == error) return std::string(k.japanese) + "（" + system + "）";
  }
  return system;
}

std::string NotRegularFileText() {
  return "通常のファイルではありません";
}

}  // namespace logven::engine
