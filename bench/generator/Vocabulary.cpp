/*
 * Holds the corpus word lists as UTF-8 literals and turns them into one Shift-JIS Vocabulary,
 * built lazily by vocabulary() as a function-local static. build() first scans every list with
 * checkNoAccidents, so a bad word fails before any conversion, and then converts each list through
 * toShiftJis in source order. checkAsciiWord applies the same kind of guard to a chosen ASCII
 * planted word, comparing it without regard to case against every list and against member IDs
 * followed by digits. toShiftJis opens and closes its own iconv descriptor on each call, so no
 * conversion state is shared.
 */
#include "Vocabulary.h"

#include "Keywords.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace logven::bench {
namespace {

// Trail bytes 0x5C (ソ 表 能 十 予 申 構 貼) and a to z (パ ピ プ ペ ボ ポ ホ ...) are frequent on purpose.
const char* const kJapanese[] = {
    "こんにちは",
    "です。",
    "ですね。",
    "と思います。",
    "でしょうか？",
    "ありがとうございました。",
    "よろしくお願いします。",
    "パソコン",
    "通信",
    "ソフト",
    "表示",
    "機能",
    "十分",
    "予定",
    "申し訳ない",
    "構成",
    "貼り付け",
    "設定",
    "ファイル",
    "フォーラム",
    "会議室",
    "モデム",
    "ボード",
    "ポート",
    "ホスト",
    "プリンタ",
    "ペン",
    "ピッチ",
    "メモリ",
    "ディスク",
    "の",
    "が",
    "を",
    "に",
    "は",
    "で",
    "と",
    "も",
    "から",
    "まで",
    "けれど",
    "ところで",
    "ちなみに",
    "実は",
    "先日",
    "昨日",
    "今度",
    "確認",
    "動作",
    "不具合",
    "解決",
    "質問",
    "回答",
    "返事",
    "遅く",
    "なりました",
    "できません",
    "できました",
    "使って",
    "います",
    "みました",
    "ようです",
    "らしい",
    "かな",
    "ｗ",
    "（笑）",
    "、",
    "、",
    "。",
    "！",
    "・・・",
    "漢字",
    "変換",
    "辞書",
    "印刷",
    "速度",
    "転送",
    "接続",
    "電話",
    "回線",
    "料金",
    "夜",
    "深夜",
    "朝",
    "ﾊﾟｿｺﾝ",
    "ｿﾌﾄ",
    "ﾃﾞｰﾀ",
    "ﾒｰﾙ",
    "ｱｸｾｽ",
    "ＯＫ",
    "ＮＧ",
    "Ｑ＆Ａ",
    "＃",
    "「",
    "」",
    "『",
    "』",
    "新しい",
    "古い",
    "速い",
    "遅い",
    "便利",
    "大変",
    "簡単",
    "難しい",
    "結局",
    "やはり",
    "とりあえず",
    "お世話に",
    "なっております",
    "皆さん",
    "教えて",
    "ください",
    "下さい",
    "参考",
    "情報",
    "以前",
    "最近",
};
// bodyLine appends one of these before anything else, so every body line opens with a starter.
const char* const kStarters[] = {
    "こんにちは", "ところで",   "ちなみに", "実は", "先日", "昨日", "今度",   "結局",
    "やはり",     "とりあえず", "皆さん",   "質問", "回答", "設定", "ソフト", "表示",
    "パソコン",   "ﾊﾟｿｺﾝ",      "　",       "　",   "＞",   "※",
};
// checkAsciiWord lowers each of these, so "vz" is rejected as a planted word because "VZ" is in
// this list.
const char* const kAscii[] = {
    "PC-9801", "PC-9821", "FM-TOWNS", "X68000",   "MSX",         "Mac",    "Windows",    "MS-DOS",
    "DOS",     "BASIC",   "RS-232C",  "SCSI",     "IDE",         "HDD",    "FDD",        "CD-ROM",
    "MIDI",    "FEP",     "ATOK",     "VZ",       "WX2",         "Mule",   "LHA",        "FTP",
    "modem",   "bps",     "9600bps",  "28.8k",    "ver.2.1",     "Ver3.0", "config.sys", "autoexec.bat",
    "EMS",     "XMS",     "himem",    "Nifty",    "NIFTY-Serve", "PC-VAN", "ASCII-NET",  "mail",
    "OK",      "test",    "ok",       "Re",       "FAQ",         "README", "beta",       "patch",
    "driver",  "printer", "font",     "TrueType", "JIS",         "EUC",    "SJIS",
};
const char* const kHandles[] = {
    "山田　花子", "ねこまる", "とんぼ",   "ひよこ", "ＭＡＫＯ",   "たぬき",   "くま",   "佐藤　健一", "鈴木",
    "ソニック",   "ポチ",     "ホッピー", "ｶﾞﾝﾀﾞﾑ", "ＶＥＬＫＯ", "ぺんぎん", "ゆうこ", "十兵衛",     "予備校生",
};
const char* const kSubjects[] = {
    "モデムの設定について", "ソフトが動きません", "表示が化けます", "新機能のご紹介", "初めまして",
    "プリンタ印刷の不具合", "ファイル転送の速度", "漢字変換の辞書", "ボードの増設",   "ホストへの接続",
    "深夜の回線",           "メモリ不足です",     "ディスクの構成", "質問です",       "お礼",
    "ﾊﾟｿｺﾝ購入相談",
};
// Besides the plain check, checkAsciiWord tests whether the end of one of these IDs, followed by
// digits, could spell a planted word.
const char* const kIds[] = {"HFA", "GCA", "PEB", "NAB", "MHD", "SDI", "KGB", "QZX"};

// Keeps the source order, which matters because pick() chooses by index from the seeded Rng; the
// first word without a Shift-JIS form throws.
template <std::size_t N>
std::vector<std::string> convertAll(const char* const (&words)[N]) {
  std::vector<std::string> out;
  out.reserve(N);
  for (const char* w : words) {
    out.push_back(toShiftJis(w));
  }
  return out;
}

// Plants are cased at random, so the accident checks compare lower-cased text.
std::string lowered(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

// A run of ASCII letters in the corpus is at most one second byte of a Japanese character followed
// by one ASCII word. So an ASCII planted word can only appear by accident inside a word, or as the
// rest of the word after such a second byte. The Japanese word needs 郎 (98 59) whichever way it is
// aligned. "/" must stay in headers only.
void checkNoAccidents(const std::vector<const char*>& utf8Words) {
  // Scans the UTF-8 source, so the Japanese word is sought by its last three UTF-8 bytes rather
  // than by its Shift-JIS form.
  for (const char* w : utf8Words) {
    const std::string_view s(w);
    if (s.find(kJapaneseWordUtf8.substr(kJapaneseWordUtf8.size() - 3)) != std::string_view::npos ||
        s.find(kEveryPostWord) != std::string_view::npos) {
      // Thrown at the first offending word, before any list is converted.
      throw std::runtime_error(std::string("vocabulary word could form a planted word: ") + w);
    }
  }
}

// Every word of the vocabulary, as written in UTF-8.
std::vector<const char*> allWords() {
  // The pointers refer to the static arrays' string literals, so they stay valid after this
  // returns.
  std::vector<const char*> all;
  auto add = [&all](auto& arr) {
    for (const char* w : arr) all.push_back(w);
  };
  add(kJapanese);
  add(kStarters);
  add(kAscii);
  add(kHandles);
  add(kSubjects);
  add(kIds);
  return all;
}

// Runs only once, from the static in vocabulary().
Vocabulary build() {
  checkNoAccidents(allWords());

  Vocabulary v;
  v.japanese = convertAll(kJapanese);
  v.starters = convertAll(kStarters);
  v.ascii = convertAll(kAscii);
  v.handles = convertAll(kHandles);
  v.subjects = convertAll(kSubjects);
  v.ids = convertAll(kIds);
  return v;
}

}  // namespace

std::string toShiftJis(std::string_view utf8) {
  // A fresh descriptor per call keeps no shift state between words.
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    throw std::runtime_error("iconv cannot convert UTF-8 to CP932");
  }
  std::string in(utf8);
  // CP932 uses at most two bytes per character and UTF-8 at least one, so twice the input is
  // enough; for example, a three-byte kanji becomes two bytes.
  std::string out(in.size() * 2 + 4, '\0');
  char* src = in.data();
  std::size_t srcLeft = in.size();
  char* dst = out.data();
  std::size_t dstLeft = out.size();
  const std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  // Closed before the result is checked, so the descriptor is released on the throwing path as
  // well.
  iconv_close(cd);
  if (rc == static_cast<std::size_t>(-1) || srcLeft != 0) {
    throw std::runtime_error("no Shift-JIS form for: " + in);
  }
  // dstLeft is the unused tail, so this keeps only the bytes written.
  out.resize(out.size() - dstLeft);
  return out;
}

void checkAsciiWord(std::string_view word) {
  // "z" fails the length rule, "9zz" fails the first-letter rule, and "Zaurus" fails the
  // small-letter rule.
  const bool plain =
      word.size() >= 2 && std::islower(static_cast<unsigned char>(word[0])) &&
      std::all_of(word.begin(), word.end(), [](char c) {
        return std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c));
      });
  if (!plain)
    throw std::runtime_error("planted word must be small letters and digits, from a letter: " + std::string(word));
  for (const char* w : allWords()) {
    const std::string low = lowered(w);
    // The second test covers a trail byte that supplies the first letter; for example, "amac" is
    // rejected because "mac" starts the lowered word "Mac".
    if (low.find(word) != std::string::npos || low.starts_with(word.substr(1))) {
      throw std::runtime_error("vocabulary word " + std::string(w) + " could form the planted word " +
                               std::string(word));
    }
  }
  // A member ID is followed by five digits: a word may not run from the end of an ID into them.
  for (const char* id : kIds) {
    const std::string low = lowered(id);
    // k is the number of letters shared with the end of the ID; for "zx12" and QZX, k = 2 matches
    // "zx" and leaves "12", which is all digits and at most five long, so the word is rejected.
    for (std::size_t k = 1; k <= low.size() && k < word.size(); ++k) {
      const std::string_view rest = word.substr(k);
      if (word.substr(0, k) == std::string_view(low).substr(low.size() - k) && rest.size() <= 5 &&
          std::all_of(rest.begin(), rest.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        throw std::runtime_error("member ID " + std::string(id) + " could form the planted word " + std::string(word));
    }
  }
}

const Vocabulary& vocabulary() {
  // If build() throws, the static stays uninitialised and the next call tries again.
  static const Vocabulary v = build();
  return v;
}

}  // namespace logven::bench
