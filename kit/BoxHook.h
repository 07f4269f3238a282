#pragma once
// Test hook of the dialog kit.
//
// Every box of the kit (TMKBoxDlg, TVelkoBoxDlg, TYesNoBoxDlg, TAboutBoxDlg, TDIROPENDLG) reports
// itself here once it is built, sized and placed, just before it runs modally:
//
//  - The box hook (SetBoxHook) sees a BoxEvent. When it returns a value, the real box is still
//    shown (so all of its code runs) but closes as soon as its modal loop starts, with that value
//    as its modal result (1 OK, 2 close button or countdown, 6 yes, 7 no / abort). For
//    TAboutBoxDlg any value closes the box; 1 makes ShowAbout return true. When the hook returns
//    std::nullopt the box runs as usual and waits for the user.
//  - The folder hook (SetFolderHook) serves TDIROPENDLG: when it returns a text, the browser is
//    built and filled, then closes at once and Execute returns that text ("" = cancelled). The
//    browser's own message boxes go through the box hook as usual.
//  - Recording (SetBoxRecording(true)) keeps every box shown, with the result it ended with, until
//    ClearRecordedBoxes(); the record is appended when the box has closed.
//
// All of it is process-wide and meant for the GUI thread. Production code installs nothing: with
// no hook every box waits for the user.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace logven::kit {

enum class BoxKind { MKBox, Velko, YesNo, About, DirOpen };
enum class BoxOperation { ShowMsg, ShowTimerMsg, ShowErrorMsg, Ask, ShowAbout, Execute };

struct BoxEvent {
  BoxKind kind = BoxKind::MKBox;
  BoxOperation operation = BoxOperation::ShowMsg;
  QString text;               // the message or question; for the about box its label lines joined by "\n";
                              // for the folder browser the folder it opened in
  QString caption;            // the window caption as shown
  int slot = -1;              // MKBox: the slot 0..4 the box took; -1 for every other kind
  QWidget* dialog = nullptr;  // the live form, valid only during the hook call
};

struct RecordedBox {
  BoxKind kind = BoxKind::MKBox;
  BoxOperation operation = BoxOperation::ShowMsg;
  QString text;
  QString caption;
  int slot = -1;
  int result = 0;  // the modal result (for TDIROPENDLG: 1 when a folder was chosen, else 2)
  QString folder;  // TDIROPENDLG only: the text Execute returned
};

using BoxHook = std::function<std::optional<int>(const BoxEvent&)>;
using FolderHook = std::function<std::optional<QString>(const BoxEvent&)>;

void SetBoxHook(BoxHook hook);        // an empty function removes the hook
void SetFolderHook(FolderHook hook);  // an empty function removes the hook
void ClearHooks();                    // removes both hooks

void SetBoxRecording(bool on);
const std::vector<RecordedBox>& RecordedBoxes();
void ClearRecordedBoxes();

// A box hook that answers the boxes in turn with the given results, and lets every box after the
// last one wait for the user. Handy for scripted runs: SetBoxHook(AnswerInTurn({6, 1})).
BoxHook AnswerInTurn(std::vector<int> results);

// Parses a scripted answer list such as "6,7,1" (decimal modal results separated by commas or
// blanks) into AnswerInTurn's form; an entry that is not a number is skipped.
std::vector<int> ParseAnswerList(const QString& text);

const char* BoxKindName(BoxKind kind);  // "MKBox", "Velko", "YesNo", "About", "DirOpen"

}  // namespace logven::kit
