/*
 * Supplies the viewer's built-in pages on using help as fixed HTML and appends them to any
 * document. The HTML goes through parseHelpDocument like a help file, so its h1 and four h2
 * headings become one top page with four child pages. Its in-page links point at the helponhelp-
 * ids.
 */
#include "HelpOnHelp.h"

namespace logven::help {

QString helpOnHelpHtml() {
  return QStringLiteral(R"(<html><head><title>ヘルプの使い方</title></head><body>
<h1 id="helponhelp-top" data-keywords="ヘルプの使い方;使い方">ヘルプの使い方</h1>
<p>このヘルプ画面は、左側の案内欄と右側の本文でできています。
左側のタブを切り替えて、読みたいページを探します。</p>
<ul>
<li><a href="#helponhelp-contents">目次から探す</a></li>
<li><a href="#helponhelp-index">キーワードで探す</a></li>
<li><a href="#helponhelp-search">全文検索で探す</a></li>
<li><a href="#helponhelp-move">ページの移動とキー操作</a></li>
</ul>
<h2 id="helponhelp-contents" data-keywords="目次">目次から探す</h2>
<p>「目次」タブには、ヘルプのすべてのページが見出しの順に並んでいます。
見出しをクリックすると、そのページが右側に表示されます。
▶ の付いた見出しは、クリックすると下の見出しが開きます。</p>
<h2 id="helponhelp-index" data-keywords="キーワード;索引">キーワードで探す</h2>
<p>「キーワード」タブの入力欄に、探したい語の初めの数文字を入力します。
その文字で始まるキーワードが一覧の上の方に、途中に含むキーワードがその下に表示されます。
キーワードをダブルクリックするか、選んで Enter キーを押すと、
「関連するトピック」に、そのキーワードが出てくるページが並び、最初のページが表示されます。</p>
<p>全角と半角、大文字と小文字は区別しません（「ﾌｧｲﾙ」でも「ファイル」でも探せます）。</p>
<h2 id="helponhelp-search" data-keywords="全文検索;検索">全文検索で探す</h2>
<p>「検索」タブでは、ページの本文全体から語を探します。
語を空白で区切って複数入力すると、そのすべてを含むページだけが表示されます。
見出しに語を含むページが先に並びます。ページを選ぶと、本文の中の最初の語が選択された状態で表示されます。</p>
<h2 id="helponhelp-move" data-keywords="戻る;進む;キー操作;ショートカット">ページの移動とキー操作</h2>
<p>本文の中の下線付きの語はリンクです。クリックすると、関連するページに移ります。</p>
<table border="1" cellpadding="4" cellspacing="0">
<tr><th>操作</th><th>キー</th></tr>
<tr><td>前に見たページに戻る</td><td>Alt + ←</td></tr>
<tr><td>戻る前のページに進む</td><td>Alt + →</td></tr>
<tr><td>目次順で前のページ</td><td>Ctrl + PageUp</td></tr>
<tr><td>目次順で次のページ</td><td>Ctrl + PageDown</td></tr>
<tr><td>選んだ文字をコピー</td><td>Ctrl + C</td></tr>
<tr><td>ヘルプを閉じる</td><td>Ctrl + Q</td></tr>
</table>
</body></html>)");
}

// Parses the built-in HTML on each call; the document is taken by value and returned with the
// pages appended.
HelpDocument withHelpOnHelp(HelpDocument document, int* firstPage) {
  const HelpDocument own = parseHelpDocument(helpOnHelpHtml()).document;
  // The first page added sits right after the document's own sections: a document of 12 sections
  // puts it at 12.
  if (firstPage) *firstPage = static_cast<int>(document.sections.size());
  // A document without a title, such as the empty one of a fresh window, takes the built-in page's
  // title.
  if (document.title.isEmpty()) document.title = own.title;
  // Ids are kept as parsed; if the document already uses one of them, sectionById finds the
  // document's section first.
  for (const HelpSection& section : own.sections) document.sections.push_back(section);
  return document;
}

}  // namespace logven::help
