/*
 * Holds the program's fixed Japanese messages and labels as inline constexpr string_views of
 * Shift-JIS bytes, so every unit that includes this shares one definition of each.
 */
#pragma once
// The program's own Japanese texts used by the engine, as Shift-JIS bytes.
#include <string_view>

namespace logven::engine::texts {

// Bytes are written as hex escapes with ASCII bytes left literal, so a two-byte character whose
// second byte is ASCII shows as an escape followed by a plain letter.
inline constexpr std::string_view kNoKeyword =  // サーチする文字を入力して下さい
    "\x83T\x81[\x83`\x82\xB7\x82\xE9\x95\xB6\x8E\x9A\x82\xF0\x93\xFC\x97\xCD\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2";
// A literal is split wherever an escape is followed by a letter that is also a hex digit (C, E, F,
// B); joined, "\x83C" would be read as one escape taking the extra digit.
inline constexpr std::string_view kNoRegisteredFiles =  // サーチ対象ファイルが選択されていません
    "\x83T\x81[\x83`\x91\xCE\x8F\xDB\x83t\x83@\x83"
    "C\x83\x8B\x82\xAA\x91I\x91\xF0\x82\xB3\x82\xEA\x82\xC4\x82\xA2"
    "\x82\xDC\x82\xB9\x82\xF1";
inline constexpr std::string_view kNoSelectedFile =  // サーチするファイルを選択して下さい
    "\x83T\x81[\x83`\x82\xB7\x82\xE9\x83t\x83@\x83"
    "C\x83\x8B\x82\xF0\x91I\x91\xF0\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2";
inline constexpr std::string_view kNoNumberHead =  // 検索番号を入力して下さい（RNo
    "\x8C\x9F\x8D\xF5\x94\xD4\x8D\x86\x82\xF0\x93\xFC\x97\xCD\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2\x81iRNo";
inline constexpr std::string_view kNumberTail = "\x94\xD4\x8D\x86\x81j";  // 番号）
inline constexpr std::string_view kNumberNotFoundHead =  // 検索番号が存在しませんでした（RNo
    "\x8C\x9F\x8D\xF5\x94\xD4\x8D\x86\x82\xAA\x91\xB6\x8D\xDD\x82\xB5\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD"
    "\x81iRNo";
// The \x0A byte is an LF inside the text, so this message spans two lines.
inline constexpr std::string_view kNumberLost =  // 検索番号が見つからなくなってしまいました・・・\n強制終了します。
    "\x8C\x9F\x8D\xF5\x94\xD4\x8D\x86\x82\xAA\x8C\xA9\x82\xC2\x82\xA9\x82\xE7\x82\xC8\x82\xAD\x82\xC8\x82\xC1\x82\xC4"
    "\x82\xB5\x82\xDC\x82\xA2\x82\xDC\x82\xB5\x82\xBD\x81"
    "E\x81"
    "E\x81"
    "E\x0A\x8B\xAD\x90\xA7\x8FI\x97\xB9\x82\xB5"
    "\x82\xDC\x82\xB7\x81"
    "B";

// Half-width katakana take one byte each in Shift-JIS and most other Japanese characters two, so
// these sizes count bytes, not characters.
inline constexpr std::string_view kTitlesHeading = "NIF\xC0\xB2\xC4\xD9\x82\xCC\x82\xDD";  // NIFﾀｲﾄﾙのみ
inline constexpr std::string_view kAndMode =
    "AND\x8C\x9F\x8D\xF5\x81"
    "F";  // AND検索：
inline constexpr std::string_view kOrMode =
    "OR\x8C\x9F\x8D\xF5\x81"
    "F";                                                                           // OR検索：
inline constexpr std::string_view kNiftyPrefix = "NIFTY\x81^";                     // NIFTY／
inline constexpr std::string_view kBmPrefix = "BM\x81^";                           // BM／
inline constexpr std::string_view kOtherPrefix = "\x82\xBB\x82\xCC\x91\xBC\x81^";  // その他／
inline constexpr std::string_view kTwoLinePrefix = "2Line\x81^";                   // 2Line／

inline constexpr std::string_view kTreeHeading =  //  - ﾂﾘｰ検索／検索番号：
    " - \xC2\xD8\xB0\x8C\x9F\x8D\xF5\x81^\x8C\x9F\x8D\xF5\x94\xD4\x8D\x86\x81"
    "F";
inline constexpr std::string_view kChildTreeHeading =  //  - 子のみﾂﾘｰ検索／検索番号：
    " - \x8Eq\x82\xCC\x82\xDD\xC2\xD8\xB0\x8C\x9F\x8D\xF5\x81^\x8C\x9F\x8D\xF5\x94\xD4\x8D\x86\x81"
    "F";

inline constexpr std::string_view kResultTitle = "\x83\x8D\x83O\x83x\x83\x93 V";  // ログベン V
inline constexpr std::string_view kByVelko = " by VELKO\x81@";                    //  by VELKO　(full-width blank)
// Fourteen bytes: seven two-byte characters in the order of the comment.
inline constexpr std::string_view kDayNames =
    "\x93\xFA\x8C\x8E\x89\xCE\x90\x85\x96\xD8\x8B\xE0\x93y";  // 日月火水木金土

}  // namespace logven::engine::texts
