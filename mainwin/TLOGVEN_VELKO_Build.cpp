// The window's components: bands, buttons, lists and menus, in their designed places.
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>

#include "kit/TAboutBoxDlg.h"
#include "kit/TMKBoxDlg.h"
#include "kit/TYesNoBoxDlg.h"
#include "mainwin/BandLayout.h"
#include "mainwin/MainWindowLook.h"
#include "mainwin/ResizeBar.h"
#include "mainwin/ResultListModel.h"
#include "mainwin/ResultListView.h"
#include "mainwin/SlimComboBox.h"
#include "mainwin/TColorBtn.h"
#include "mainwin/TLOGVEN_VELKO.h"

namespace logven {

namespace {

// Creates a TColorBtn as a child of parent, so parent owns it; the height is fixed at 25. The
// caption and tooltip are read as UTF-8 and the object name as Latin-1.
TColorBtn* MakeButton(QWidget* parent, const char* name, int left, int top, int width, const char* caption,
                      const char* hint) {
  auto* b = new TColorBtn(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(left, top, width, 25);
  b->setText(QString::fromUtf8(caption));
  b->setToolTip(QString::fromUtf8(hint));
  return b;
}

// Only the height is fixed here, and the column's BandLayout sets the width. Auto-fill makes the
// band paint its own palette background instead of showing what lies behind it.
QWidget* MakeBand(QWidget* parent, const char* name, int height) {
  auto* band = new QWidget(parent);
  band->setObjectName(QString::fromLatin1(name));
  band->setFixedHeight(height);
  band->setAutoFillBackground(true);
  return band;
}

// ExtendedSelection allows the Shift and Ctrl multi-selections that the move and remove commands
// act on. Uniform item sizes let the view skip measuring each row, which matters with many
// registered files.
QListWidget* MakeFileList(QWidget* parent, const char* name) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list->setToolTip(QString::fromUtf8("登録ファイル名"));
  list->setUniformItemSizes(true);
  return list;
}

// Each item goes to the end of menu, so the order of calls is the order on screen. Only items
// built with checkable true show a check mark and send toggled.
QAction* MakeItem(QMenu* menu, const char* name, const char* caption, bool checkable = false) {
  QAction* a = menu->addAction(QString::fromUtf8(caption));
  a->setObjectName(QString::fromLatin1(name));
  a->setCheckable(checkable);
  return a;
}

// Separators get object names like real items, so every entry of a menu can be found by name.
QAction* MakeSeparator(QMenu* menu, const char* name) {
  QAction* a = menu->addSeparator();
  a->setObjectName(QString::fromLatin1(name));
  return a;
}

}  // namespace

// Builds every child of the window once. Each band is handed to the client's BandLayout as soon as
// it is filled, with the results view taking the Fill place. It ends by building the menus, so
// both the widgets and the actions exist before ConnectCommands wires them; that call must come
// after this one.
void TLOGVEN_VELKO::BuildComponents() {
  // The font is set before any child exists, so children that set no font of their own take this
  // one.
  setFont(mainwin::WindowFont());
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  setCentralWidget(client);
  auto* column = new mainwin::BandLayout(client);

  // File commands.
  Panel2 = MakeBand(client, "Panel2", 40);
  // The buttons sit in one row at top 8, each left edge past the one before it; for example 8 +
  // 121 + 7 gap = 136 for ColorBtn_ALL.
  ColorBtn4 = MakeButton(Panel2, "ColorBtn4", 8, 8, 121, "ファイルの選択", "登録したいログファイルの選択");
  ColorBtn_ALL = MakeButton(Panel2, "ColorBtn_ALL", 136, 8, 57, "全選択", "登録ファイルをすべて対象とする");
  ColorBtn_UP = MakeButton(Panel2, "ColorBtn_UP", 200, 8, 57, "上移動", "選択ファイルを上に移動　（複数対応）");
  ColorBtn7 = MakeButton(Panel2, "ColorBtn7", 257, 8, 57, "下移動", "選択ファイルを下に移動　（複数対応）");
  ColorBtn8 = MakeButton(Panel2, "ColorBtn8", 320, 8, 41, "削除", "選択ファイルの登録削除　（複数対応）");
  // UpdateCountLabel writes the count of ListBox1 here. Plain text keeps that string from being
  // read as markup.
  Label10 = new QLabel(Panel2);
  Label10->setTextFormat(Qt::PlainText);
  Label10->setObjectName(QStringLiteral("Label10"));
  Label10->setAlignment(Qt::AlignRight | Qt::AlignTop);
  Label10->setGeometry(368, 16, 52, mainwin::kLabelHeight);
  Label10->setToolTip(QString::fromUtf8("登録ファイルの数"));
  column->AddBand(Panel2, mainwin::BandAlign::Top);

  // Registered files: the two lists over each other, the resize bar at the bottom.
  Panel_FN = MakeBand(client, "Panel_FN", fileBandHeight_);
  auto* fnColumn = new QVBoxLayout(Panel_FN);
  fnColumn->setContentsMargins(0, 0, 0, 0);
  fnColumn->setSpacing(0);
  auto* lists = new QWidget(Panel_FN);
  // Both lists go into cell 0,0 of one grid, so they lie over each other and only the visible one
  // is seen. ToggleNameOnlyView shows ListBoxFNF while MSSN is checked.
  auto* stack = new QGridLayout(lists);
  stack->setContentsMargins(0, 0, 0, 0);
  ListBox1 = MakeFileList(lists, "ListBox1");
  ListBoxFNF = MakeFileList(lists, "ListBoxFNF");
  stack->addWidget(ListBox1, 0, 0);
  stack->addWidget(ListBoxFNF, 0, 0);
  ListBoxFNF->hide();
  // Stretch 1 gives the lists every pixel the 2-pixel bar does not take.
  fnColumn->addWidget(lists, 1);
  // The bar's released signal carries the y position that Panel_FNVMouseUp turns into the new band
  // height.
  Panel_FNV = new mainwin::ResizeBar(Panel_FN);
  Panel_FNV->setObjectName(QStringLiteral("Panel_FNV"));
  Panel_FNV->setFixedHeight(2);
  fnColumn->addWidget(Panel_FNV);
  column->AddBand(Panel_FN, mainwin::BandAlign::Top);

  // Search inputs.
  Panel1 = MakeBand(client, "Panel1", 41);
  Edit1 = new QLineEdit(Panel1);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setGeometry(8, 8, 105, 24);
  Edit1->setToolTip(QString::fromUtf8("検索文字の入力"));
  // ColorBtn5Click opens the history panel over this band, but only when the history has entries.
  ColorBtn5 = MakeButton(Panel1, "ColorBtn5", 112, 8, 17, "H", "検索文字の登録表示");
  // Label_ANDOR and Label_Canma stand in one 9-pixel column, at tops 2 and 20, between ColorBtn5
  // and the host box. Their text is not set here.
  Label_ANDOR = new QLabel(Panel1);
  Label_ANDOR->setObjectName(QStringLiteral("Label_ANDOR"));
  Label_ANDOR->setGeometry(130, 2, 9, 16);
  Label_ANDOR->setAlignment(Qt::AlignCenter);
  Label_ANDOR->setAutoFillBackground(true);
  Label_ANDOR->setToolTip(QStringLiteral("OR/AND:") + QString::fromUtf8("検索モード"));
  Label_Canma = new QLabel(Panel1);
  Label_Canma->setObjectName(QStringLiteral("Label_Canma"));
  Label_Canma->setGeometry(130, 20, 9, 16);
  Label_Canma->setAlignment(Qt::AlignCenter);
  Label_Canma->setAutoFillBackground(true);
  Label_Canma->setToolTip(QString::fromUtf8("現在の区切りコード"));
  mainwin::SetLabelColors(Label_Canma, QColor(0, 255, 255), QColor(128, 0, 0));
  for (QLabel* mark : {Label_ANDOR, Label_Canma}) mark->setFont(mainwin::MarkFont());
  // The host box's items are added in this fixed order. Choosing one runs ComboBox_HOSTChange,
  // which calls ApplyHostEffect.
  ComboBox_HOST = new mainwin::SlimComboBox(Panel1);
  ComboBox_HOST->setObjectName(QStringLiteral("ComboBox_HOST"));
  ComboBox_HOST->setGeometry(144, 8, 65, 24);
  ComboBox_HOST->setToolTip(QString::fromUtf8("検索対象ホストの選択"));
  for (const char* item : {"NIFTY", "ＢＭ", "その他", "2Line", "NIFﾀｲﾄﾙ", "NIFﾂﾘｰ", "NIF子ﾂﾘｰ"})
    ComboBox_HOST->addItem(QString::fromUtf8(item));
  // The box is only 65 wide: a flat face, a small arrow and a smaller face of the font leave
  // room for the longest item.
  ComboBox_HOST->setFont(mainwin::CompactFont());
  ColorBtn1 = MakeButton(Panel1, "ColorBtn1", 216, 8, 75, "検索開始", "検索して、一致した発言を表示する");
  ColorBtn2 = MakeButton(Panel1, "ColorBtn2", 296, 8, 49, "中断", "ファイルの区切りで中断可");
  ColorBtn3 = MakeButton(Panel1, "ColorBtn3", 352, 8, 67, "再表示", "検索ファイルの再表示");
  // Created hidden with an empty caption and tooltip; ConnectCommands still wires it to
  // ColorBtn_BANGOClick.
  ColorBtn_BANGO = MakeButton(Panel1, "ColorBtn_BANGO", 320, 24, 65, "", "");
  ColorBtn_BANGO->hide();
  // Spans 8 to 129, the same place as Edit1 and ColorBtn5, so when shown it covers them.
  Panel_NIF_Title = new QLabel(QString::fromUtf8("NIFﾀｲﾄﾙのみ"), Panel1);
  Panel_NIF_Title->setObjectName(QStringLiteral("Panel_NIF_Title"));
  Panel_NIF_Title->setGeometry(8, 8, 121, 25);
  Panel_NIF_Title->setAlignment(Qt::AlignCenter);
  Panel_NIF_Title->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel_NIF_Title->setAutoFillBackground(true);
  Panel_NIF_Title->hide();
  // Hidden here. ColorBtn5Click stretches it to the whole of Panel1 and raises it above the band's
  // other children. ColorBtn6 and choosing an entry hide it again.
  Panel_His = new QWidget(Panel1);
  Panel_His->setObjectName(QStringLiteral("Panel_His"));
  Panel_His->setGeometry(1, 1, 112, 39);
  Panel_His->setAutoFillBackground(true);
  ColorBtn6 = MakeButton(Panel_His, "ColorBtn6", 0, 8, 25, "off", "検索文字一覧を、閉じる");
  ComboBox_His = new QComboBox(Panel_His);
  ComboBox_His->setObjectName(QStringLiteral("ComboBox_His"));
  // Starts 81 wide; FitHistoryWidth only ever widens it.
  ComboBox_His->setGeometry(24, 8, 81, 24);
  ComboBox_His->setToolTip(QString::fromUtf8("検索文字の登録一覧"));
  Panel_His->hide();
  // Never shown, this label serves as a ruler: FitHistoryWidth sets an entry as its text and reads
  // its adjusted width. It takes the band's font, so the measure matches that font.
  Label_Width = new QLabel(Panel1);
  Label_Width->setTextFormat(Qt::PlainText);  // measures history entries as they are, markup and all
  Label_Width->setObjectName(QStringLiteral("Label_Width"));
  Label_Width->move(200, 0);
  Label_Width->hide();
  column->AddBand(Panel1, mainwin::BandAlign::Top);

  // Results.
  ListBox_Title = new mainwin::ResultListView(client);
  ListBox_Title->setObjectName(QStringLiteral("ListBox_Title"));
  ListBox_Title->setToolTip(QString::fromUtf8("検索結果を表示"));
  ListBox_Title->setSelectionMode(QAbstractItemView::SingleSelection);
  ListBox_Title->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The model's parent is the view, so it is deleted with the view. Its modelReset signal is wired
  // to ResultListEmptied.
  ResultLines = new mainwin::ResultListModel(ListBox_Title);
  ListBox_Title->setModel(ResultLines);
  column->AddBand(ListBox_Title, mainwin::BandAlign::Fill);

  // The copy strip under the results.
  Panel_Edit = MakeBand(client, "Panel_Edit", 26);
  auto* editRow = new QHBoxLayout(Panel_Edit);
  editRow->setContentsMargins(0, 0, 0, 0);
  Edit2 = new QLineEdit(Panel_Edit);
  Edit2->setObjectName(QStringLiteral("Edit2"));
  Edit2->setToolTip(QString::fromUtf8("検索文字のコピー"));
  // With this window as the filter, the window's eventFilter sees Edit2's events before Edit2
  // does.
  Edit2->installEventFilter(this);
  editRow->addWidget(Edit2);
  Panel_Edit->hide();
  column->AddBand(Panel_Edit, mainwin::BandAlign::Bottom);

  // The start-up cover over the whole client area.
  Panel_OPEN = new QLabel(client);
  Panel_OPEN->setTextFormat(Qt::PlainText);
  Panel_OPEN->setObjectName(QStringLiteral("Panel_OPEN"));
  Panel_OPEN->setAlignment(Qt::AlignCenter);
  Panel_OPEN->setAutoFillBackground(true);
  mainwin::SetLabelColors(Panel_OPEN, Qt::white, Qt::black);
  Panel_OPEN->setFont(mainwin::CoverFont());
  client->installEventFilter(this);  // keeps the cover the client's size

  // Popup of the registered lists.
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  PTEXT = MakeItem(PopupMenu1, "PTEXT", "何でもテキスト表示　（選択のみ）");
  for (QListWidget* list : {ListBox1, ListBoxFNF}) list->viewport()->installEventFilter(this);

  // Message boxes.
  MKBoxDlg1 = new kit::TMKBoxDlg(this);
  MKBoxDlg1->setObjectName(QStringLiteral("MKBoxDlg1"));
  MKBoxDlg1->SetSourceHandle(this);
  YesNoBoxDlg1 = new kit::TYesNoBoxDlg(this);
  YesNoBoxDlg1->setObjectName(QStringLiteral("YesNoBoxDlg1"));
  YesNoBoxDlg1->SetSourceHandle(this);
  AboutBoxDlg1 = new kit::TAboutBoxDlg(this);
  AboutBoxDlg1->setObjectName(QStringLiteral("AboutBoxDlg1"));
  AboutBoxDlg1->SetSourceHandle(this);

  // Both timers are given a 100 ms interval here, but neither is started.
  Timer_Create = new QTimer(this);
  Timer_Create->setObjectName(QStringLiteral("Timer_Create"));
  Timer_Create->setInterval(100);
  TimerEROUT = new QTimer(this);
  TimerEROUT->setObjectName(QStringLiteral("TimerEROUT"));
  TimerEROUT->setInterval(100);

  // The menu actions must exist before ConnectCommands runs, so menus are built as the last step.
  BuildMenus();
}

// Builds three menus in call order. The seven items made checkable are the same seven that
// ConnectCommands wires through toggled, so a new checkable item needs an entry in both places.
void TLOGVEN_VELKO::BuildMenus() {
  QMenuBar* bar = menuBar();
  // QMainWindow::menuBar creates the bar on its first call.
  bar->setObjectName(QStringLiteral("MainMenu1"));
  MFILE0 = bar->addMenu(QString::fromUtf8("ﾌｧｲﾙ(&F)"));
  MFILE0->setObjectName(QStringLiteral("MFILE0"));
  MSSN = MakeItem(MFILE0, "MSSN", "ファイル名のみ表示 (&N)", true);
  N1 = MakeSeparator(MFILE0, "N1");
  MF_ALL = MakeItem(MFILE0, "MF_ALL", "常に全ﾌｧｲﾙを選択するＯＮ", true);
  N8 = MakeSeparator(MFILE0, "N8");
  MGRAPH = MakeItem(MFILE0, "MGRAPH", "グラフ(&G)");
  // Ctrl+G and Ctrl+T act only while the items are enabled, which PicturesSearchFinished decides.
  MGRAPH->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
  MTREE = MakeItem(MFILE0, "MTREE", "スレッドツリー(&T)");
  MTREE->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
  for (QAction* item : {MGRAPH, MTREE}) item->setEnabled(false);  // until a search reports posts
  N12 = MakeSeparator(MFILE0, "N12");
  Exit1 = MakeItem(MFILE0, "Exit1", "終了 (&X)");

  MOption0 = bar->addMenu(QString::fromUtf8("ｵﾌﾟｼｮﾝ(&O)"));
  MOption0->setObjectName(QStringLiteral("MOption0"));
  MO_AND = MakeItem(MOption0, "MO_AND", "AND検索にする（初期値はＯＲ検索）", true);
  N6 = MakeSeparator(MOption0, "N6");
  MO_CANMA = MakeItem(MOption0, "MO_CANMA", "検索区切りを「；」とする（初期値は「，」）", true);
  N10 = MakeSeparator(MOption0, "N10");
  MO_BIGFONT = MakeItem(MOption0, "MO_BIGFONT", "大きいフォントにする", true);
  N11 = MakeSeparator(MOption0, "N11");
  BackColor = MakeItem(MOption0, "BackColor", "バックカラーを標準色とするON (&B)", true);
  N9 = MakeSeparator(MOption0, "N9");
  // Set and delete items come in pairs; MOption0Click shows just one of each pair, depending on
  // whether the link file exists.
  MICON_SET = MakeItem(MOption0, "MICON_SET", "アイコンを、スタートアップにも、登録する (&S)");
  MICON_DEL = MakeItem(MOption0, "MICON_DEL", "アイコンを、スタートアップから、削除する (&S)");
  N7 = MakeSeparator(MOption0, "N7");
  MDESK_SET = MakeItem(MOption0, "MDESK_SET", "アイコンを、デスクトップにも、登録する (&D)");
  MDESK_DEL = MakeItem(MOption0, "MDESK_DEL", "アイコンを、デスクトップから、削除する (&D)");

  MHelp0 = bar->addMenu(QString::fromUtf8("ﾍﾙﾌﾟ (&H)"));
  MHelp0->setObjectName(QStringLiteral("MHelp0"));
  MHELP_MOKUJI = MakeItem(MHelp0, "MHELP_MOKUJI", "ヘルプ(&H)");
  MHELP_KEYWORD = MakeItem(MHelp0, "MHELP_KEYWORD", "キーワードで検索(&K)");
  MHELP_HELP = MakeItem(MHelp0, "MHELP_HELP", "ヘルプの使い方(&U)");
  N2 = MakeSeparator(MHelp0, "N2");
  MHELP_VERCUT = MakeItem(MHelp0, "MHELP_VERCUT", "バージョン番号を削除する (&D)");
  N3 = MakeSeparator(MHelp0, "N3");
  MHELP_MINI = MakeItem(MHelp0, "MHELP_MINI", "ミニヘルプＯＮ (&M)", true);
  N4 = MakeSeparator(MHelp0, "N4");
  MAbout = MakeItem(MHelp0, "MAbout", "バージョン情報(&V)");
}

}  // namespace logven
