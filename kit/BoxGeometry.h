#pragma once
// Layout of the kit's message boxes as plain arithmetic on the measured text, so that it can be
// checked exactly. All divisions truncate toward zero, as integer division in C++ does.
#include <QRect>
#include <QSize>

namespace logven::kit {

// Sizes of the parts of a box, fixed by its form. Frame is what the window adds around its client
// area (outer size minus client size).
struct BoxParts {
  QSize icon{32, 32};
  int iconLeft = 16;
  QSize button{89, 33};
  int memoTop = 16;
  int charHeight = 13;  // character height of the memo's font; the memo gets twice it extra
  QSize frame{0, 0};
};

// The memo that shows the text: left 2 x icon width, top memoTop, width TW + 10,
// height TH + 2 x charHeight.
QRect MemoBounds(int textWidth, int textHeight, const BoxParts& parts = {});

// Outer box height from the memo (both box kinds): three icon heights + button + half an icon when
// the icon is taller than the memo, else memo + button + two and a half icon heights.
int BoxHeight(const QRect& memo, const BoxParts& parts = {});

// Icon top: centred on the memo, 4 pixels higher, never above 16.
int IconTop(const QRect& memo, const BoxParts& parts = {});

// Top of the button row: centred in the room between the lower of memo and icon and the bottom of
// the client area.
int ButtonTop(const QRect& memo, int iconTop, int clientHeight, const BoxParts& parts = {});

// The layout of one message box (TMKBoxDlg, TVelkoBoxDlg).
struct MessageBoxLayout {
  QRect memo;
  QSize outer;   // window size, frame included
  QSize client;  // outer minus frame
  QPoint icon;
  QRect button1;             // "ＯＫ"
  QRect button2;             // "一時停止" (countdown only)
  QRect button3;             // "ｶｳﾝﾄ再開", same place as button2 (countdown only)
  QRect button4;             // "中 断" (countdown of an error box only)
  QRect label1;              // seconds left, flush right on the bottom edge (countdown only)
  bool countdown = false;    // buttons 2 and 3 and label1 are shown
  bool abortButton = false;  // button4 is shown
};

// kind: 0 plain, 1 timer, 2 error. labelSize: the measured size of the seconds label.
MessageBoxLayout LayoutMessageBox(int textWidth, int textHeight, int kind, bool countdownOn, QSize labelSize,
                                  const BoxParts& parts = {});

// The layout of the yes/no box: width at least the two buttons + 20, the gap between them used as
// computed (also when negative).
struct YesNoLayout {
  QRect memo;
  QSize outer;
  QSize client;
  QPoint icon;
  QRect button1;  // "はい"
  QRect button2;  // "いいえ"
};

YesNoLayout LayoutYesNoBox(int textWidth, int textHeight, const BoxParts& parts = {});

}  // namespace logven::kit
