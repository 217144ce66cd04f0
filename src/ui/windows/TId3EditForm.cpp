/*
 * Builds and runs the modal ID3 tag editor for the current song, with a group of fields for the
 * ID3v1 tag, one for ID3v2, and read, save and exit buttons. Each showing resets both tags,
 * forgets the edited file, clears the fields and starts the scrolling title. Reading sets
 * EditedFile, warns when the file cannot be written or is a WAV, and fills both groups; saving
 * writes v1 first and v2 only when v1's track number parsed. Every way of closing emits closed,
 * and hiding stops the timer.
 */
#include "windows/TId3EditForm.h"

#include "files/File.h"
#include "files/FileErrorText.h"
#include "lists/CurrentSong.h"
#include "playback/Player.h"
#include "tags/TagText.h"
#include "tags/WholeNumber.h"
#include "widgets/Fonts.h"
#include "widgets/Look.h"
#include "widgets/MessageBoxes.h"
#include "widgets/SkinButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QTimer>
#include <cerrno>
#include <fcntl.h>

namespace {

// Index of the empty genre entry: FormCreate adds names for ids 0 to 147 and then one empty item
// at 148.
constexpr int kEmptyGenre = 148;

// The default is QLineEdit's own maximum length; the v1 fields pass 30, and the year fields 4.
QLineEdit* edit(QWidget* box, const char* name, QRect geometry, int maxLength = 32767) {
    auto* result = new QLineEdit(box);
    result->setObjectName(QLatin1String(name));
    result->setGeometry(geometry);
    result->setMaxLength(maxLength);
    return result;
}

void caption(QWidget* box, const QString& text, int left, int top) {
    auto* label = new QLabel(text, box);
    // Set on the label itself: under a style sheet a child does not inherit its window's font.
    label->setFont(Fonts::msSansSerif(13));
    label->move(left, top);
    label->adjustSize();
}

QCheckBox* checkBox(QWidget* box, const char* name, const QString& text) {
    auto* result = new QCheckBox(text, box);
    result->setObjectName(QLatin1String(name));
    // Every check box takes the same place at its group's top left.
    result->setGeometry(8, 24, 97, 17);
    return result;
}

// Tag text is converted through TagText in both directions: decoded here for display, and
// converted back by toTag for storing.
QString fromTag(const std::string& text) {
    return QString::fromStdString(TagText::toUtf8(text));
}

std::string toTag(const QLineEdit* edit) {
    return TagText::fromUtf8(edit->text().toStdString());
}

// From the file name's last dot, dot included; empty when the name has none.
std::string extensionOf(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a directory, so "/a.b/c" has no extension. Example:
    // "/music/x.wav" gives ".wav"; the match in OpenbuttonClick is case-sensitive, so ".WAV" does
    // not match.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return path.substr(dot);
}

} // namespace

TId3EditForm::TId3EditForm(const CurrentSong& currentSong, const Player& player,
                           MessageBoxes& boxes, QMenu& skinMenu, QWidget* mainWindow)
    : QDialog(mainWindow), currentSong_(currentSong), player_(player), boxes_(boxes),
      skinMenu_(skinMenu) {
    setObjectName(QStringLiteral("Id3EditForm"));
    setWindowTitle(QStringLiteral("MP3 tag editor"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(552, 362);
    Look::set(this, Look::kForm);
    setFont(Fonts::msSansSerif(13));
    createV1Box();
    createV2Box();
    createButtons();

    // While the window is shown, the timer scrolls its title every 200 ms.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, &TId3EditForm::Timer1Timer);
}

void TId3EditForm::createV1Box() {
    auto* box = new QGroupBox(QStringLiteral("ID3v1"), this);
    box->setGeometry(16, 8, 257, 209);
    v1exist = checkBox(box, "v1exist", QStringLiteral("ID3v1 Tag"));
    connect(v1exist, &QCheckBox::toggled, this, &TId3EditForm::v1existClick);
    Trackv1 = edit(box, "Trackv1", {176, 16, 73, 21});
    caption(box, QStringLiteral("Track #"), 128, 24);
    Titlev1 = edit(box, "Titlev1", {84, 48, 165, 21}, 30);
    caption(box, QStringLiteral("Cím:"), 56, 53);
    Artistv1 = edit(box, "Artistv1", {84, 80, 165, 21}, 30);
    caption(box, QStringLiteral("Előadó:"), 35, 85);
    Albumv1 = edit(box, "Albumv1", {84, 112, 165, 21}, 30);
    caption(box, QStringLiteral("Album:"), 41, 117);
    Yearv1 = edit(box, "Yearv1", {40, 139, 49, 21}, 4);
    caption(box, QStringLiteral("Év:"), 16, 144);
    Genrebox = new QComboBox(box);
    Genrebox->setObjectName(QStringLiteral("Genrebox"));
    Genrebox->setGeometry(144, 139, 105, 21);
    caption(box, QStringLiteral("Stílus:"), 104, 144);
    Commentv1 = edit(box, "Commentv1", {84, 168, 165, 21}, 30);
    caption(box, QStringLiteral("Megjegyzés:"), 5, 173);
}

void TId3EditForm::createV2Box() {
    auto* box = new QGroupBox(QStringLiteral("ID3v2"), this);
    box->setGeometry(280, 8, 257, 337);
    v2exist = checkBox(box, "v2exist", QStringLiteral("ID3v2 Tag"));
    connect(v2exist, &QCheckBox::toggled, this, &TId3EditForm::v2existClick);
    Trackv2 = edit(box, "Trackv2", {176, 16, 73, 21});
    caption(box, QStringLiteral("Track #"), 128, 24);
    Titlev2 = edit(box, "Titlev2", {84, 48, 165, 21});
    caption(box, QStringLiteral("Cím:"), 57, 53);
    Artistv2 = edit(box, "Artistv2", {84, 80, 165, 21});
    caption(box, QStringLiteral("Előadó:"), 36, 85);
    Albumv2 = edit(box, "Albumv2", {84, 112, 165, 21});
    caption(box, QStringLiteral("Album:"), 42, 117);
    Commentv2 = edit(box, "Commentv2", {84, 144, 165, 21});
    caption(box, QStringLiteral("Megjegyzés:"), 6, 149);
    Yearv2 = edit(box, "Yearv2", {44, 176, 61, 21}, 4);
    caption(box, QStringLiteral("Év:"), 24, 184);
    Genrev2 = edit(box, "Genrev2", {152, 176, 97, 21});
    caption(box, QStringLiteral("Stílus:"), 112, 184);
    Composer = edit(box, "Composer", {84, 208, 165, 21});
    caption(box, QStringLiteral("Szerző:"), 39, 213);
    Copyright = edit(box, "Copyright", {84, 240, 165, 21});
    caption(box, QStringLiteral("Copyright:"), 23, 245);
    URL = edit(box, "URL", {84, 272, 165, 21});
    caption(box, QStringLiteral("URL:"), 53, 277);
    Encoded = edit(box, "Encoded", {84, 304, 165, 21});
    caption(box, QStringLiteral("Encoder:"), 29, 309);
}

// Each button's picture comes from the current style's standard icons; Button1 puts its picture
// right of its two-line caption, and SaveButton draws both picture and text at the right.
void TId3EditForm::createButtons() {
    const auto button = [this](const char* name, const QString& text, const QString& look,
                               QRect geometry, QStyle::StandardPixmap picture) {
        auto* result = new SkinButton(text, look, this);
        result->setObjectName(QLatin1String(name));
        result->setGeometry(geometry);
        result->setIcon(style()->standardIcon(picture));
        return result;
    };
    ExitButton = button("ExitButton", QStringLiteral("&Kilépés"), Look::kTabLeft,
                        {16, 232, 129, 49}, QStyle::SP_DialogCloseButton);
    Button1 = button("Button1", QStringLiteral("&Infók\r\nbeolvasása"), Look::kTabRight,
                     {152, 232, 121, 49}, QStyle::SP_FileDialogContentsView);
    Button1->setPictureRight();
    SaveButton = button("SaveButton", QStringLiteral("&Mentés"), Look::kTabBottom,
                        {16, 296, 257, 49}, QStyle::SP_DialogSaveButton);
    SaveButton->setAllRight();
    connect(ExitButton, &QPushButton::clicked, this, &TId3EditForm::ExitbuttonClick);
    connect(Button1, &QPushButton::clicked, this, &TId3EditForm::OpenbuttonClick);
    connect(SaveButton, &QPushButton::clicked, this, &TId3EditForm::savebuttonClick);
}

// Genrebox is listed with the v1 edits because enabling and disabling treat them alike, while
// clearing resets it on its own.
QList<QWidget*> TId3EditForm::v1Controls() const {
    QList<QWidget*> controls{Genrebox};
    for (QLineEdit* field : v1Edits())
        controls.append(field);
    return controls;
}

QList<QLineEdit*> TId3EditForm::v1Edits() const {
    return {Trackv1, Titlev1, Artistv1, Albumv1, Yearv1, Commentv1};
}

QList<QLineEdit*> TId3EditForm::v2Edits() const {
    return {Trackv2, Titlev2,  Artistv2,  Albumv2, Commentv2, Yearv2,
            Genrev2, Composer, Copyright, URL,     Encoded};
}

void TId3EditForm::clearV1() {
    for (QLineEdit* field : v1Edits())
        field->clear();
    // Selecting the empty item at 148 shows no genre rather than the first name.
    Genrebox->setCurrentIndex(kEmptyGenre);
}

void TId3EditForm::clearV2() {
    for (QLineEdit* field : v2Edits())
        field->clear();
}

// Runs on each showing: the form starts with empty fields until the read button is pressed.
void TId3EditForm::FormCreate() {
    // The spaces and dots after the path separate its end from its start as Timer1Timer rotates
    // the title.
    setWindowTitle(QString::fromStdString(currentSong_.path()) + QStringLiteral("   .....    "));
    v1_ = TID3v1();
    v2_ = TID3v2();
    // Save must not reach a song read in an earlier showing: only a read in this one sets it.
    EditedFile.clear();
    // Genre names are added only on the first showing; later showings keep them.
    if (Genrebox->count() == 0) {
        TID3v1 names;
        for (int id = 0; id < kEmptyGenre; ++id) {
            // The scratch tag serves only to turn each id into its name.
            names.SetGenreID(static_cast<std::uint8_t>(id));
            Genrebox->addItem(fromTag(names.Genre()));
        }
        Genrebox->addItem(QString());
    }
    clearV1();
    clearV2();
}

// Both conditions must hold: the file opens for reading and writing, and it is not the player's
// file.
bool TId3EditForm::writable() const {
    // Only a regular file takes a tag: a FIFO or a device counts as read-only.
    return File(EditedFile, O_RDWR).isOpen() && EditedFile != player_.fileName();
}

// The fields are cleared and Save is enabled again before the checks, so every read starts alike.
// Both warnings can show for one file, and the tags are still read into the fields after Save has
// been disabled.
void TId3EditForm::OpenbuttonClick() {
    clearV2();
    clearV1();
    SaveButton->setEnabled(true);
    EditedFile = currentSong_.path();
    if (!writable()) {
        boxes_.warning(
            QStringLiteral(" A file-t csak olvasni lehet !\r\r Lehet, hogy lejátszás alatt van "
                           "vagy írásvédett ? "));
        SaveButton->setEnabled(false);
    }
    if (extensionOf(EditedFile) == ".wav") {
        boxes_.warning(QStringLiteral(" A Wav file-nak nincs Id3 TAG-ja ! "));
        SaveButton->setEnabled(false);
    }
    // Without a path nothing is read and both groups stay cleared.
    if (EditedFile.empty())
        return;
    readV1();
    readV2();
}

void TId3EditForm::readV1() {
    v1_.LoadTag(EditedFile);
    if (!v1_.Exists()) {
        clearV1();
        // setChecked emits toggled only on a change, so the controls are disabled here as well
        // instead of being left to v1existClick.
        v1exist->setChecked(false);
        for (QWidget* control : v1Controls())
            control->setEnabled(false);
        return;
    }
    // Checking an unchecked box runs v1existClick, which enables the controls before they are
    // filled.
    v1exist->setChecked(true);
    Trackv1->setText(QString::number(v1_.Track()));
    Titlev1->setText(fromTag(v1_.Title()));
    Artistv1->setText(fromTag(v1_.Artist()));
    Albumv1->setText(fromTag(v1_.Album()));
    Yearv1->setText(fromTag(v1_.Year()));
    // A genre id past the list, such as 255, leaves nothing selected (index -1).
    Genrebox->setCurrentIndex(v1_.GenreID() < Genrebox->count() ? v1_.GenreID() : -1);
    Commentv1->setText(fromTag(v1_.Comment()));
}

void TId3EditForm::readV2() {
    v2_.LoadTag(EditedFile);
    if (!v2_.Exists()) {
        clearV2();
        // As in readV1, the fields are disabled here because an already unchecked box emits
        // nothing.
        v2exist->setChecked(false);
        for (QLineEdit* field : v2Edits())
            field->setEnabled(false);
        return;
    }
    v2exist->setChecked(true);
    Trackv2->setText(QString::number(v2_.Track()));
    Titlev2->setText(fromTag(v2_.Title()));
    Artistv2->setText(fromTag(v2_.Artist()));
    Albumv2->setText(fromTag(v2_.Album()));
    Commentv2->setText(fromTag(v2_.Comment()));
    Yearv2->setText(fromTag(v2_.Year()));
    Genrev2->setText(fromTag(v2_.Genre()));
    Composer->setText(fromTag(v2_.Composer()));
    Copyright->setText(fromTag(v2_.Copyright()));
    URL->setText(fromTag(v2_.URL()));
    Encoded->setText(fromTag(v2_.Encoder()));
}

// Unticking resets the tag's values in v1_ and clears the fields; in both cases the controls
// follow the box.
void TId3EditForm::v1existClick() {
    const bool on = v1exist->isChecked();
    if (!on) {
        v1_.ResetFields();
        clearV1();
    }
    for (QWidget* control : v1Controls())
        control->setEnabled(on);
}

void TId3EditForm::v2existClick() {
    const bool on = v2exist->isChecked();
    if (!on) {
        v2_.ResetFields();
        clearV2();
    }
    for (QLineEdit* field : v2Edits())
        field->setEnabled(on);
}

// An empty field means track 0. Any other text must parse as a whole number; if it does not, an
// error box shows and no value is returned, which stops the save.
std::optional<std::uint8_t> TId3EditForm::track(const QLineEdit* edit) const {
    const QString text = edit->text();
    if (text.isEmpty())
        return 0;
    const std::optional<std::int32_t> number = ParseWholeNumber(text.toStdString());
    if (!number) {
        boxes_.error(QLatin1Char('\'') + text + QStringLiteral("' nem érvényes egész szám"));
        return std::nullopt;
    }
    // The tag keeps a byte: 300 is stored as 44.
    return static_cast<std::uint8_t>(*number);
}

// v2 is saved only when v1's save did not stop on a bad track number; a v1 write that failed is
// reported but does not stop v2.
void TId3EditForm::savebuttonClick() {
    if (EditedFile.empty())
        return;
    if (saveV1())
        saveV2();
}

bool TId3EditForm::saveV1() {
    // Unticked: the tag is removed from the file, and a failure is reported without stopping v2.
    if (!v1exist->isChecked()) {
        if (!v1_.RemoveTag(EditedFile))
            reportFailure(1, Step::Remove);
        return true;
    }
    // The title is set before the track is checked; when the track then fails, nothing is written.
    v1_.SetTitle(toTag(Titlev1));
    const std::optional<std::uint8_t> number = track(Trackv1);
    if (!number)
        return false;
    v1_.SetTrack(*number);
    v1_.SetArtist(toTag(Artistv1));
    v1_.SetAlbum(toTag(Albumv1));
    v1_.SetYear(toTag(Yearv1));
    // No selection (-1) becomes 255, no genre.
    v1_.SetGenreID(static_cast<std::uint8_t>(Genrebox->currentIndex()));
    v1_.SetComment(toTag(Commentv1));
    if (!v1_.SaveTag(EditedFile))
        reportFailure(1, Step::Save);
    return true;
}

void TId3EditForm::saveV2() {
    // A file without the tag has nothing to remove: that is no failure.
    if (!v2exist->isChecked()) {
        if (!v2_.RemoveTag(EditedFile) && errno != ENODATA)
            reportFailure(2, Step::Remove);
        return;
    }
    // A bad v2 track number stops here after its error box, by which time v1 has already been
    // written.
    const std::optional<std::uint8_t> number = track(Trackv2);
    if (!number)
        return;
    v2_.SetTrack(*number);
    v2_.SetTitle(toTag(Titlev2));
    v2_.SetArtist(toTag(Artistv2));
    v2_.SetAlbum(toTag(Albumv2));
    v2_.SetComment(toTag(Commentv2));
    v2_.SetYear(toTag(Yearv2));
    v2_.SetGenre(toTag(Genrev2));
    v2_.SetComposer(toTag(Composer));
    v2_.SetCopyright(toTag(Copyright));
    v2_.SetURL(toTag(URL));
    v2_.SetEncoder(toTag(Encoded));
    if (!v2_.SaveTag(EditedFile))
        reportFailure(2, Step::Save);
}

// Called at once after the failed call, while errno still tells why.
void TId3EditForm::reportFailure(int version, Step step) {
    // %1 is the path decoded as a local file name, %2 the tag version and %3 the reason;
    // boxes_.error adds the full stop when one is needed.
    const QString reason = QString::fromStdString(fileErrorText(errno));
    const QString text = step == Step::Save
                             ? QStringLiteral("Nem sikerült menteni a(z) „%1” ID3v%2 tag-jét: %3")
                             : QStringLiteral("Nem sikerült törölni a(z) „%1” ID3v%2 tag-jét: %3");
    boxes_.error(text.arg(QFile::decodeName(QByteArray::fromStdString(EditedFile)),
                          QString::number(version), reason));
}

void TId3EditForm::ExitbuttonClick() {
    // close() ends the dialog through done(), so closed is still emitted.
    close();
}

void TId3EditForm::FormClose() {
    Q_EMIT closed();
}

// Rotates the title one character left on each tick: "abc" becomes "bca".
void TId3EditForm::Timer1Timer() {
    const QString title = windowTitle();
    // A character outside the basic plane is two code units; move both together.
    const qsizetype first = title.front().isHighSurrogate() ? 2 : 1;
    setWindowTitle(title.mid(first) + title.left(first));
}

void TId3EditForm::done(int result) {
    // Every way of closing (Exit button, title bar, Esc) comes through here.
    FormClose();
    // closed is emitted before the dialog ends, while it still shows.
    QDialog::done(result);
}

void TId3EditForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Showing is the only activation that matters here: the one after a warning box of the read
    // would come after the fields were filled and empty them again.
    FormCreate();
    // Showing sets the title anew, so scrolling it while hidden would only wake the program up.
    Timer1->start();
}

void TId3EditForm::hideEvent(QHideEvent* event) {
    // Stopping here pairs with the start in showEvent.
    Timer1->stop();
    QDialog::hideEvent(event);
}

void TId3EditForm::contextMenuEvent(QContextMenuEvent* event) {
    // A right click that no child widget handles itself opens the skin menu at the pointer's
    // screen position.
    skinMenu_.popup(event->globalPos());
}
