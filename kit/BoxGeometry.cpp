/*
 * Computes box layouts from the measured text in a fixed chain: the memo rectangle first, the
 * outer height from the memo, the client size as outer minus frame, the icon top from the memo,
 * and the button row below whichever of memo and icon is lower. LayoutMessageBox and
 * LayoutYesNoBox both run this chain and then place their own buttons. The message box may widen
 * afterwards so that its seconds label fits.
 */
#include "kit/BoxGeometry.h"

#include <algorithm>

namespace logven::kit {

QRect MemoBounds(int textWidth, int textHeight, const BoxParts& parts) {
  return QRect(2 * parts.icon.width(), parts.memoTop, textWidth + 10, textHeight + 2 * parts.charHeight);
}

int BoxHeight(const QRect& memo, const BoxParts& parts) {
  const int ih = parts.icon.height();
  // With the default parts (icon 32, button 33) and a 29-pixel memo, the icon is taller, so the
  // height is 96 + 33 + 16 = 145.
  if (ih > memo.height()) return 3 * ih + parts.button.height() + ih / 2;
  return memo.height() + parts.button.height() + 2 * ih + ih / 2;
}

int IconTop(const QRect& memo, const BoxParts& parts) {
  // Example: memo top 16 and height 39 give 16 + 7/2 - 4 = 15, which the clamp below raises to 16.
  const int top = memo.top() + (memo.height() - parts.icon.height()) / 2 - 4;
  return top < 16 ? 16 : top;
}

int ButtonTop(const QRect& memo, int iconTop, int clientHeight, const BoxParts& parts) {
  // QRect's bottom() is inclusive; the edges here lie just below the last row.
  const int memoBottom = memo.top() + memo.height();
  const int iconBottom = iconTop + parts.icon.height();
  const int y = std::max(memoBottom, iconBottom);
  // The leftover room is split evenly above and below the row. With y = 60, client height 150 and
  // button 33 this gives 60 + 57/2 = 88.
  return y + (clientHeight - y - parts.button.height()) / 2;
}

MessageBoxLayout LayoutMessageBox(int textWidth, int textHeight, int kind, bool countdownOn, QSize labelSize,
                                  const BoxParts& parts) {
  MessageBoxLayout l;
  l.memo = MemoBounds(textWidth, textHeight, parts);
  l.outer = QSize(3 * parts.icon.width() + l.memo.width(), BoxHeight(l.memo, parts));
  // With the default zero frame, client and outer are the same size.
  l.client = l.outer - parts.frame;
  l.icon = QPoint(parts.iconLeft, IconTop(l.memo, parts));
  const int top = ButtonTop(l.memo, l.icon.y(), l.client.height(), parts);
  const int bw = parts.button.width();
  const int bh = parts.button.height();

  if (!countdownOn) {
    l.button1 = QRect((l.client.width() - bw) / 2, top, bw, bh);
    return l;
  }

  l.countdown = true;
  int button2Left = 0;
  // Only kind 1 gets two buttons. Every other kind with a countdown, 0 included, gets the abort
  // button as a third.
  if (kind == 1) {
    int gap = (l.client.width() - bw - bw) / 3;
    // A negative gap means the client is narrower than the buttons; it then falls back to 10
    // pixels.
    if (gap < 0) gap = 10;
    l.button1 = QRect(gap, top, bw, bh);
    button2Left = gap + bw + gap;
  } else {
    l.abortButton = true;
    int gap = (l.client.width() - bw - bw - bw) / 4;
    if (gap < 0) gap = 10;
    l.button1 = QRect(gap, top, bw, bh);
    l.button4 = QRect(gap + bw + gap, top, bw, bh);
    button2Left = l.button4.left() + bw + gap;
  }
  l.button2 = QRect(button2Left, top, bw, bh);
  // The resume button shares the pause button's place.
  l.button3 = l.button2;

  // The seconds label sits on the bottom edge, flush right; the box widens when the label would
  // run into the pause button.
  const int button2Right = button2Left + bw;
  // Example: client width 300, button2 ending at 260 and a 50-pixel label: 40 < 50, so the client
  // becomes 310 and outer grows by the same 10 pixels.
  if (l.client.width() - button2Right < labelSize.width()) {
    l.client.setWidth(button2Right + labelSize.width());
    l.outer.setWidth(l.client.width() + parts.frame.width());
  }
  // The label's rectangle is taken from the possibly widened client, so it always touches the
  // right and bottom edges.
  l.label1 = QRect(l.client.width() - labelSize.width(), l.client.height() - labelSize.height(), labelSize.width(),
                   labelSize.height());
  return l;
}

YesNoLayout LayoutYesNoBox(int textWidth, int textHeight, const BoxParts& parts) {
  YesNoLayout l;
  const int bw = parts.button.width();
  const int bh = parts.button.height();
  l.memo = MemoBounds(textWidth, textHeight, parts);
  l.outer = QSize(std::max(3 * parts.icon.width() + l.memo.width(), bw + bw + 20), BoxHeight(l.memo, parts));
  l.client = l.outer - parts.frame;
  l.icon = QPoint(parts.iconLeft, IconTop(l.memo, parts));
  const int top = ButtonTop(l.memo, l.icon.y(), l.client.height(), parts);
  // The gap is not clamped here; when the box is narrower than two buttons it is negative and the
  // buttons overlap.
  const int gap = (l.client.width() - bw - bw) / 3;
  l.button1 = QRect(gap, top, bw, bh);
  l.button2 = QRect(bw + 2 * gap, top, bw, bh);
  return l;
}

}  // namespace logven::kit
