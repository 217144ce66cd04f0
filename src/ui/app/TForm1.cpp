/*
 * Builds the fixed-size main window: two song lists with their check boxes, a column of buttons,
 * seek, volume and balance bars, two status bars and a skin popup menu, all at fixed pixel
 * positions. The constructor creates the controls, applies the saved skin and starts the volume
 * control. The owner then calls createHandlers with the lazily made secondary windows; that call
 * builds the Handlers, which share the controls, the Platform services and CurrentSong, and wires
 * every signal to them. Until that call handlers_ is null, which is why activation and timer code
 * check it. Closing asks for confirmation, saves the window position, stops the timer, releases
 * the player and quits the application.
 */
#include "app/TForm1.h"

#include "app/ButtonPictures.h"
#include "app/HintManager.h"
#include "app/SkinManager.h"
#include "app/WindowPosition.h"
#include "copy/SelectionCopy.h"
#include "copy/TForm7.h"
#include "lists/CurrentSong.h"
#include "lists/LazyFolderPicker.h"
#include "lists/ListLoading.h"
#include "lists/ListSaving.h"
#include "lists/PathLoading.h"
#include "lists/SelectionEditing.h"
#include "lists/SongListBox.h"
#include "lists/StatusTexts.h"
#include "lists/TForm3.h"
#include "playback/Mixer.h"
#include "playback/PlaybackRemote.h"
#include "playback/Player.h"
#include "playback/PlayerControl.h"
#include "playback/VolumeControl.h"
#include "widgets/Fonts.h"
#include "widgets/Look.h"
#include "widgets/MessageBoxes.h"
#include "widgets/PathLabel.h"
#include "widgets/SkinButton.h"
#include "widgets/StatusBar.h"
#include "widgets/TrackBar.h"
#include "windows/FileWindows.h"

#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QMenu>
#include <QProgressBar>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

namespace {

// Used when no skin was saved or the saved one is no longer built in. It must be a full name from
// builtInSkins, suffix included.
const QString kStartSkin = QStringLiteral("Winter2003 (internal)");

// Sets the Qt object name and returns the same pointer, so a control can be created, named and
// stored in one expression.
template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Width 16 leaves room for the box alone, with no caption text.
QCheckBox* checkBox(QWidget* parent, const char* name, int x, int y, int height) {
    auto* box = named(new QCheckBox(parent), name);
    box->setGeometry(x, y, 16, height);
    return box;
}

TrackBar* trackBar(QWidget* parent, const char* name, QRect geometry, int min, int max) {
    auto* bar = named(new TrackBar(parent), name);
    bar->setGeometry(geometry);
    bar->setRange(min, max);
    bar->setTickPosition(QSlider::NoTicks);
    return bar;
}

} // namespace

// The handlers of the subsystems, each with the controls and services it uses.
struct TForm1::Handlers {
    LazyFolderPicker loadPicker;
    LazyFolderPicker copyPicker;
    StatusTexts statusTexts;
    ListLoading listLoading;
    SelectionEditing selectionEditing;
    ListSaving listSaving;
    PathLoading pathLoading;
    PlayerControl playerControl;
    PlaybackRemote playbackRemote;
    FileWindows fileWindows;
    SelectionCopy selectionCopy;

    // Members are built in declaration order, not in the order written here. statusTexts must stay
    // declared before listLoading, selectionEditing and listSaving, the pickers before their
    // users, and playerControl before playbackRemote; otherwise a handler would receive a
    // reference to a member not yet constructed. The picker lambdas capture forms by reference, so
    // Forms must outlive this object.
    Handlers(TForm1& f, Forms& forms)
        : loadPicker([&forms]() -> FolderPicker& { return *forms.Form3; }),
          copyPicker([&forms]() -> FolderPicker& { return *forms.Form7; }),
          statusTexts({f.KimenoListBox, f.sStatusBar2}),
          listLoading({f.BejovoListBox, f.KimenoListBox},
                      {forms.BetoltForm, pickerOr(f.platform_.loadPicker, loadPicker),
                       forms.VarakozikForm, *f.platform_.boxes, f.platform_.listFolder,
                       f.platform_.oldListFolder},
                      statusTexts, f.DialogCancelled),
          selectionEditing(
              {f.BejovoListBox, f.TCheck, f.TSort, f.KimenoListBox, f.VCheck, f.VSort, f.ElerLabel},
              f.currentSong_, statusTexts, *f.platform_.boxes),
          listSaving({f.BejovoListBox, f.KimenoListBox}, statusTexts, *f.platform_.boxes,
                     f.platform_.listFolder),
          pathLoading({f.BejovoListBox}, forms.VarakozikForm, *f.platform_.boxes),
          playerControl({f.PlayBtn, f.BeallitBtn, f.SeekBar, f.ElteltIdo, f.MindRB, f.sStatusBar1,
                         f.BejovoListBox, f.TCheck, f.KimenoListBox, f.VCheck},
                        f.currentSong_, *f.platform_.player, *f.platform_.boxes),
          playbackRemote({f.BejovoListBox, f.TCheck, f.KimenoListBox, f.VCheck, f.Vol, f.SeekBar},
                         playerControl, f.currentSong_, *f.platform_.player, *f.platform_.boxes),
          fileWindows({f.Id3Btn}, {forms.InfoForm, forms.Id3EditForm}, f.currentSong_),
          selectionCopy(
              {f.FileCopyBtn, f.KimenoListBox},
              {pickerOr(f.platform_.copyPicker, copyPicker), forms.MasolForm, *f.platform_.boxes},
              *f.platform_.player, f.DialogCancelled) {}

    // A test's picker, or the folder-tree window's.
    static FolderPicker& pickerOr(FolderPicker* given, FolderPicker& window) {
        // A non-null picker from Platform wins. Otherwise the lazy window picker is used, and its
        // window is made only when first asked for.
        return given ? *given : window;
    }
};

// Order matters. The fonts are set before the controls so the controls inherit them;
// volumeControl_ needs Vol and Bal, so it comes after createControls; FormCreate uses
// volumeControl_, so it runs last.
TForm1::TForm1(const Platform& platform, CurrentSong& currentSong)
    : platform_(platform), currentSong_(currentSong) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Zenerosta"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The height matches the controls: the lower status bar starts at 536 and is 22 high, ending
    // at 558.
    setFixedSize(776, 558);
    // The program's default font; controls that the style sheet re-polishes fall back to the
    // application font, so it has to be this one as well.
    QApplication::setFont(Fonts::msSansSerif(11));
    setFont(Fonts::msSansSerif(11));
    setAutoFillBackground(true);
    setProperty("look", Look::kForm);
    WindowPosition::restore(*this);
    createControls();
    setTabOrder();
    volumeControl_ = std::make_unique<VolumeControl>(VolumeControl::Controls{Vol, Bal},
                                                     *platform_.mixer, *platform_.boxes);
    PathLabel* label = ElerLabel;
    // The label is the connection's context object, so the connection is dropped if the label is
    // destroyed before CurrentSong.
    connect(&currentSong_, &CurrentSong::changed, label,
            [label](const std::string& path) { label->setPath(path); });
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::createControls() {
    ElerLabel = named(new PathLabel(this), "ElerLabel");
    ElerLabel->setGeometry(8, 8, 761, 13);
    ElerLabel->setCursor(Qt::PointingHandCursor);
    // Top-aligned, so that underscores in the path stay inside the 13-pixel line.
    ElerLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    ElteltIdo = named(new QProgressBar(this), "ElteltIdo");
    ElteltIdo->setGeometry(636, 318, 133, 13);
    ElteltIdo->setTextVisible(false);
    // An empty range would turn the gauge into a busy indicator; the first song sets the maximum.
    ElteltIdo->setRange(0, 100);
    ElteltIdo->setValue(0);
    Look::set(ElteltIdo, Look::kHint);

    createListPanels();
    createButtons();
    createTrackBars();

    // Panel index 1, the second panel, holds right-aligned text.
    sStatusBar2 = named(new StatusBar({390}, this), "sStatusBar2");
    // The two bars are stacked: 512 + 24 = 536, where sStatusBar1 begins.
    sStatusBar2->setGeometry(0, 512, 776, 24);
    sStatusBar2->setPanelAlignment(1, Qt::AlignRight);
    sStatusBar1 = named(new StatusBar({}, this), "sStatusBar1");
    sStatusBar1->setGeometry(0, 536, 776, 22);

    // Ten pictures a second still show the hundredths counting at a fraction of the CPU that 25
    // take (each is a repaint and a trip to the X server); it runs only while a song plays, the
    // rest follows the player's and the sound server's events.
    Timer1 = named(new QTimer(this), "Timer1");
    Timer1->setInterval(100);

    // Runs after every control exists, so the restored style sheet reaches them all at once.
    createSkinMenu();
    new HintManager(this);
}

void TForm1::createListPanels() {
    BejovoPanel = named(new QFrame(this), "BejovoPanel");
    BejovoPanel->setGeometry(8, 24, 609, 225);
    Look::set(BejovoPanel, Look::kPanel);
    // The upper list takes file drops from outside the program, reported through filesDropped. The
    // lower one takes ordinary drops, handled by the selection editing handlers.
    BejovoListBox = named(new SongListBox(BejovoPanel), "BejovoListBox");
    BejovoListBox->setGeometry(8, 8, 593, 209);
    BejovoListBox->setAcceptsFileDrops(true);
    // x 562 inside the 609-wide panel puts the box over the list's right edge. TCheck starts
    // checked; VCheck does not.
    TCheck = checkBox(BejovoPanel, "TCheck", 562, 10, 20);
    TCheck->setChecked(true);
    TSort = checkBox(BejovoPanel, "TSort", 562, 196, 20);
    TSort->setToolTip(QStringLiteral("Sorba rendezés"));

    KimenoPanel = named(new QFrame(this), "KimenoPanel");
    KimenoPanel->setGeometry(8, 272, 609, 233);
    Look::set(KimenoPanel, Look::kPanel);
    KimenoListBox = named(new SongListBox(KimenoPanel), "KimenoListBox");
    KimenoListBox->setGeometry(8, 8, 593, 217);
    KimenoListBox->setAcceptsDrops(true);
    VCheck = checkBox(KimenoPanel, "VCheck", 562, 10, 20);
    VSort = checkBox(KimenoPanel, "VSort", 562, 204, 20);
    VSort->setToolTip(QStringLiteral("Sorba rendezés"));

    for (SongListBox* list : {BejovoListBox, KimenoListBox}) {
        list->setFont(Fonts::arial(13, true));
        Look::set(list, Look::kTabRight);
        list->setStyleSheet(QStringLiteral("SongListBox::item { height: 20px; }"));
    }
    // The check boxes sit on the lists' right edge, above them.
    for (QCheckBox* box : {TCheck, TSort, VCheck, VSort})
        box->raise();
}

void TForm1::createButtons() {
    using ButtonPictures::Picture;
    // Every button sits in the same column, x 632 and 137 wide. kTabLeft buttons get their picture
    // on the right side.
    const auto button = [this](const char* name, const QString& caption, const QString& look,
                               int top, int height, Picture picture) {
        auto* b = named(new SkinButton(caption, look, this), name);
        b->setGeometry(632, top, 137, height);
        b->setIcon(ButtonPictures::icon(picture));
        if (look == Look::kTabLeft)
            b->setPictureRight();
        return b;
    };
    BetoltBtn =
        button("BetoltBtn", QStringLiteral("&Betöltés"), Look::kTabRight, 24, 36, Picture::Load);
    // "\r\n" splits the caption into two lines, and "&" marks the keyboard mnemonic letter.
    ListaMentBtn = button("ListaMentBtn", QStringLiteral("Listák\r\n&mentése"), Look::kTabLeft, 64,
                          36, Picture::Save);
    ListaTorolBtn = button("ListaTorolBtn", QStringLiteral("Listák\r\n&törlése"), Look::kTabRight,
                           104, 36, Picture::Clear);
    FileCopyBtn = button("FileCopyBtn", QStringLiteral("&File-ok\r\nmásolása"), Look::kTabLeft, 144,
                         36, Picture::Copy);
    PlayBtn =
        button("PlayBtn", QStringLiteral("&Lejátszás"), Look::kTabRight, 184, 36, Picture::Play);
    BeallitBtn =
        button("BeallitBtn", QStringLiteral("&Szünet"), Look::kTabLeft, 272, 36, Picture::Pause);
    Id3Btn = button("Id3Btn", QStringLiteral("ID&3\r\nszerkeszt"), Look::kTabRight, 384, 36,
                    Picture::TagEdit);
    InfoBtn =
        button("InfoBtn", QStringLiteral("File\r\n&infó"), Look::kTabLeft, 424, 36, Picture::Info);
    KilepBtn =
        button("KilepBtn", QStringLiteral("&Kilépés"), Look::kTabRight, 464, 41, Picture::Exit);

    // The group box only draws a frame. The radio buttons are children of the form, placed inside
    // its rectangle (x 640 and 710, y 236, within 632..769 and 222..263), and the QButtonGroup
    // keeps the two exclusive with each other.
    sRadioGroup1 = named(new QGroupBox(this), "sRadioGroup1");
    sRadioGroup1->setGeometry(632, 222, 137, 41);
    Look::set(sRadioGroup1, Look::kGroupBox);
    EgyRB = named(new QRadioButton(QStringLiteral("egy"), this), "EgyRB");
    EgyRB->setGeometry(640, 236, 45, 19);
    EgyRB->setChecked(true);
    MindRB = named(new QRadioButton(QStringLiteral("mind"), this), "MindRB");
    MindRB->setGeometry(710, 236, 50, 20);
    auto* oneOrAll = new QButtonGroup(this);
    oneOrAll->addButton(EgyRB);
    oneOrAll->addButton(MindRB);
}

void TForm1::createTrackBars() {
    // Starts with an empty 0..0 range, so the bar cannot be dragged anywhere yet.
    SeekBar = trackBar(this, "SeekBar", {8, 248, 609, 23}, 0, 0);
    SeekBar->setCursor(Qt::PointingHandCursor);
    Look::set(SeekBar, Look::kButtonBig);
    Vol = trackBar(this, "Vol", {624, 336, 150, 17}, 0, 65535);
    Vol->setToolTip(QStringLiteral("Hangerő"));
    Look::set(Vol, Look::kTrackBar);
    // Symmetric around 0, so 0 is the centre position set just below.
    Bal = trackBar(this, "Bal", {624, 360, 150, 17}, -10, 10);
    Bal->setValue(0);
    Bal->setToolTip(QStringLiteral("Balansz"));
    Look::set(Bal, Look::kTrackBar);
}

void TForm1::createSkinMenu() {
    SkinMen = new SkinManager(this);
    SkinMen->setObjectName(QStringLiteral("SkinMen"));
    // The skin is applied before the menu is built, so the checked item below matches what is
    // actually on screen, including a fallback.
    const QString startSkin = SkinMen->restoreSkin(kStartSkin);
    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    auto* group = new QActionGroup(PopupMenu1);
    // item is the action's object name, used as written. caption is both the menu text and, with "
    // (internal)" appended, the skin name: "Cold" becomes "Cold (internal)".
    const struct {
        const char* item;
        const char* caption;
    } items[] = {{"Wood1", "Wood"},
                 {"DarGlass1", "DarkGlass"},
                 {"BluePlastic1", "BluePlastic"},
                 {"WLM1", "WLM"},
                 {"Winter20031", "Winter2003"},
                 {"Cold1", "Cold"},
                 {"Cappuccino1", "Cappuccino"},
                 {"Office12Style1", "Office12Style"}};
    for (const auto& item : items) {
        QAction* action = PopupMenu1->addAction(QLatin1String(item.caption));
        action->setObjectName(QLatin1String(item.item));
        action->setCheckable(true);
        // A QActionGroup is exclusive by default, so checking one skin unchecks the others.
        group->addAction(action);
        const QString skin = QLatin1String(item.caption) + QStringLiteral(" (internal)");
        action->setChecked(skin == startSkin);
        // skin is captured by value, because the local string goes out of scope when the loop
        // moves on.
        connect(action, &QAction::triggered, this, [this, skin] { SkinMen->chooseSkin(skin); });
    }
}

void TForm1::setTabOrder() {
    const QList<QWidget*> order = {
        BejovoListBox, TCheck,   TSort,        KimenoListBox, VCheck,     VSort,   BetoltBtn,
        FileCopyBtn,   KilepBtn, ListaMentBtn, ListaTorolBtn, BeallitBtn, PlayBtn, InfoBtn,
        Id3Btn,        Vol,      Bal,          SeekBar,       EgyRB,      MindRB};
    // Links each widget to the next: 20 widgets give 19 calls, and Tab runs from BejovoListBox to
    // MindRB.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// Must be called once after construction. Before it, no button or list signal is connected, and
// the player events are not bound.
void TForm1::createHandlers(Forms& forms) {
    handlers_ = std::make_unique<Handlers>(*this, forms);
    bindEvents();
}

PlaybackRemote& TForm1::playbackRemote() {
    return handlers_->playbackRemote;
}

void TForm1::bindEvents() {
    bindListEvents();
    connect(BetoltBtn, &QPushButton::clicked, this,
            [this] { handlers_->listLoading.BetoltBtnClick(); });
    connect(ListaMentBtn, &QPushButton::clicked, this,
            [this] { handlers_->listSaving.ListaMentBtnClick(); });
    connect(ListaTorolBtn, &QPushButton::clicked, this,
            [this] { handlers_->listSaving.ListaTorolBtnClick(); });
    connect(FileCopyBtn, &QPushButton::clicked, this,
            [this] { handlers_->selectionCopy.FileCopyBtnClick(); });
    connect(PlayBtn, &QPushButton::clicked, this,
            [this] { handlers_->playerControl.PlayBtnClick(); });
    connect(BeallitBtn, &QPushButton::clicked, this,
            [this] { handlers_->playerControl.BeallitBtnClick(); });
    connect(SeekBar, &QSlider::valueChanged, this,
            [this] { handlers_->playerControl.SeekBarChange(); });
    connect(Vol, &QSlider::valueChanged, this, [this] { volumeControl_->VolChange(); });
    // Each move of Bal first passes the new value on, then runs the balance step that FormCreate
    // also schedules at start-up.
    connect(Bal, &QSlider::valueChanged, this, [this] {
        volumeControl_->BalChange();
        volumeControl_->balanceStep();
    });
    // Mixer changes made outside the program reach the volume control through this connection.
    connect(platform_.mixer, &Mixer::changed, this, [this] { volumeControl_->volumeStep(); });
    connect(Id3Btn, &QPushButton::clicked, this, [this] { handlers_->fileWindows.Id3BtnClick(); });
    connect(InfoBtn, &QPushButton::clicked, this,
            [this] { handlers_->fileWindows.InfoBtnClick(); });
    connect(KilepBtn, &QPushButton::clicked, this, &TForm1::KilepBtnClick);
    connect(sStatusBar2, &StatusBar::doubleClicked, this,
            [this] { handlers_->statusTexts.UjraBtnClick(); });
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    bindPlayerEvents();
}

void TForm1::bindPlayerEvents() {
    // Without a player, the player signals are left unbound. playerModeChanged, which reads the
    // player, is then never connected.
    if (!platform_.player)
        return;
    PlayerControl& control = handlers_->playerControl;
    connect(platform_.player, &Player::modeChanged, this, &TForm1::playerModeChanged);
    // control lives inside handlers_, which lives as long as the form, the context object of these
    // connections, so the reference stays valid while they exist.
    connect(platform_.player, &Player::ended, this, [&control] { control.songEnded(); });
    connect(platform_.player, &Player::nextStarted, this,
            [&control] { control.nextSongStarted(); });
    connect(platform_.player, &Player::nextFailed, this,
            [&control](const QString& error) { control.nextSongFailed(error); });
}

void TForm1::loadPaths(const QStringList& paths) {
    handlers_->pathLoading.loadPaths(paths);
}

void TForm1::bindListEvents() {
    connect(BejovoListBox, &SongListBox::filesDropped, this,
            [this](const QStringList& paths) { loadPaths(paths); });
    SelectionEditing& editing = handlers_->selectionEditing;
    connect(BejovoListBox, &SongListBox::userClicked, this,
            [&editing] { editing.BejovoListBoxClick(); });
    connect(KimenoListBox, &SongListBox::userClicked, this,
            [&editing] { editing.KimenoListBoxClick(); });
    connect(KimenoListBox, &SongListBox::dragMovedOver, this,
            [&editing] { editing.KimenoListBoxDragOver(); });
    connect(KimenoListBox, &SongListBox::dropped, this,
            [&editing] { editing.KimenoListBoxDragDrop(); });
    connect(KimenoListBox, &SongListBox::dragEnded, this,
            [&editing] { editing.KimenoListBoxEndDrag(); });
    // Key-down handling comes first. The key-press handler runs only when key-down returns false,
    // because || stops at the first true.
    KimenoListBox->keyHandler = [&editing](QKeyEvent* event) {
        return editing.KimenoListBoxKeyDown(event) || editing.KimenoListBoxKeyPress(event);
    };
    connect(TCheck, &QCheckBox::clicked, this, [&editing] { editing.TCheckClick(); });
    connect(VCheck, &QCheckBox::clicked, this, [&editing] { editing.VCheckClick(); });
    connect(TSort, &QCheckBox::clicked, this, [&editing] { editing.TSortClick(); });
    connect(VSort, &QCheckBox::clicked, this, [&editing] { editing.VSortClick(); });
    // A double-click on either list goes to the same handler.
    for (SongListBox* list : {BejovoListBox, KimenoListBox})
        connect(list, &SongListBox::userDoubleClicked, this,
                [this] { handlers_->playerControl.BejovoListBoxDblClick(); });
}

// Runs from the constructor, before createHandlers, so it may touch only volumeControl_ and plain
// settings, not handlers_.
void TForm1::FormCreate() {
    volumeControl_->startUp();
    DialogCancelled = false;
    // Lists start a drag themselves; a drag needs a 25-pixel move, so a shorter one is a click.
    QApplication::setStartDragDistance(25);
    // Once the event loop runs, as the first tick of a timer would; later at each move of Bal.
    QTimer::singleShot(0, this, [this] { volumeControl_->balanceStep(); });
}

void TForm1::FormShow() {
    update();
}

void TForm1::FormActivate() {
    // The window can be activated before createHandlers has run, when handlers_ is still null.
    if (handlers_)
        handlers_->statusTexts.setCountText();
    update();
}

bool TForm1::FormCloseQuery() {
    const auto answer = platform_.boxes->confirm(QStringLiteral(" Egész biztosan kilépsz ? "));
    update();
    // Any answer other than No lets the window close.
    return answer != MessageBoxes::Answer::No;
}

void TForm1::FormClose() {
    // The position is saved while the window still has its final geometry, before anything is torn
    // down.
    WindowPosition::remember(*this);
    Timer1->stop();
    if (platform_.player)
        platform_.player->release();
}

void TForm1::KilepBtnClick() {
    close();
}

void TForm1::Timer1Timer() {
    if (handlers_)
        handlers_->playerControl.timer1Step();
}

// The buttons take the new mode at once; the running time needs the timer only while playing.
void TForm1::playerModeChanged() {
    // One immediate step shows the new mode even when the timer is about to stop. The player is
    // non-null here, since this slot is connected only when one exists.
    Timer1Timer();
    if (platform_.player->mode() == PlayerMode::Playing)
        Timer1->start();
    else
        Timer1->stop();
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TForm1::closeEvent(QCloseEvent* event) {
    // A refusal ignores the event, leaving the window open with nothing saved or released.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
    // Ends the event loop even while secondary windows of the program are still open.
    QApplication::quit();
}

void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Runs only when the window gains activation, not when it loses it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) {
    // A right-click anywhere on the form that no child widget handles opens the skin menu at the
    // pointer.
    PopupMenu1->popup(event->globalPos());
}
