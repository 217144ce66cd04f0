/*
 * Fills a fixed-size, read-only dialog with facts about the current song's file: its folder and
 * name, date and size, the decoder's bit rate, sample rate, channels and length, and the fields of
 * both tags. The constructor lays out caption and value label pairs through captioned, label and
 * panel. Each showing runs FormActivate, which clears every value label and then refills them
 * through showAudio, showFile and showTags in turn, so a field whose source fails stays empty. A
 * double click outside the four audio labels closes the window, and a right click pops up the main
 * window's skin menu.
 */
#include "windows/TInfoForm.h"

#include "files/File.h"
#include "files/ModificationTime.h"
#include "lists/CurrentSong.h"
#include "lists/GroupedNumber.h"
#include "tags/GenreNames.h"
#include "tags/TID3v1.h"
#include "tags/TID3v2.h"
#include "tags/TagText.h"
#include "widgets/Fonts.h"
#include "widgets/Look.h"
#include "windows/AudioProbe.h"

#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <array>
#include <optional>
#include <string_view>

namespace {

// This window spells three genres its own way, unlike the tag classes' table.
const std::array<std::string_view, 148>& InfoGenreNames() {
    // Built on the first call only: the shared GenreNames table is copied and three entries are
    // overwritten, and the static keeps that copy for every later call.
    static const auto table = [] {
        std::array<std::string_view, 148> names = GenreNames;
        names[92] = "Progressive Rock";
        names[123] = "Acapella";
        names[146] = "Jpop";
        return names;
    }();
    return table;
}

// Tag bytes go through TagText::toUtf8 before they become a QString.
QString tagText(const std::string& text) {
    return QString::fromStdString(TagText::toUtf8(text));
}

// Gives minutes and zero-padded seconds. 125 gives "2:05". Minutes never roll into hours, so 3725
// gives "62:05".
QString secondsText(std::uint32_t total) {
    return QStringLiteral("%1:%2").arg(total / 60).arg(total % 60, 2, 10, QLatin1Char('0'));
}

// The date is in the locale's short format. The time is added only when it is not exactly midnight
// in local time, so a file stamped 00:00:00 shows the date alone.
QString dateText(std::int64_t secondsSinceEpoch) {
    const QDateTime time = QDateTime::fromSecsSinceEpoch(secondsSinceEpoch);
    const QLocale locale;
    QString text = locale.toString(time.date(), QLocale::ShortFormat);
    if (time.time() != QTime(0, 0))
        text += QLatin1Char(' ') + locale.toString(time.time(), QLocale::LongFormat);
    return text;
}

} // namespace

TInfoForm::TInfoForm(const CurrentSong& currentSong, AudioProbe& probe, QMenu& skinMenu,
                     QWidget* mainWindow)
    : QDialog(mainWindow), currentSong_(currentSong), probe_(probe), skinMenu_(skinMenu) {
    setObjectName(QStringLiteral("InfoForm"));
    setWindowTitle(QStringLiteral("File információk"));
    // CustomizeWindowHint turns off the default decorations, so only the title and the close
    // button that are listed remain.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(772, 456);
    Look::set(this, Look::kForm);
    setFont(Fonts::arial(13, true));
    setStyleSheet(
        QStringLiteral("QWidget { background: palette(button); } QLabel { color: black; }"));

    // Each row puts its caption at x 8 (96 wide) and its value at x 104. The default width of 662
    // ends at 766, inside the 772-wide window. Rows are 24 px apart.
    ElerLbl = captioned(QStringLiteral("Elérési út:"), "ElerLbl", 8);
    FilenevLbl = captioned(QStringLiteral("File név:"), "FilenevLbl", 32);
    MeretLbl = captioned(QStringLiteral("Méret:"), "MeretLbl", 56, 193);
    DatumLbl = captioned(QStringLiteral("Dátum:"), "DatumLbl", 80);
    // The audio values sit in two columns at x 328 and x 560, on the Méret and Dátum rows.
    // MeretLbl is 193 wide, so it ends at 297, clear of them.
    sLabel16 = label("sLabel16", 328, 56, 161);
    sLabel17 = label("sLabel17", 328, 80, 161);
    sLabel18 = label("sLabel18", 560, 56, 56);
    sLabel19 = label("sLabel19", 560, 80, 56);

    // Panel headers at 104 and 280 start the two tag sections, and the rows of each section follow
    // 32 px below.
    V1Panel = panel(QStringLiteral("ID3 V1 információk"), 104);
    V1EloadoLbl = captioned(QStringLiteral("Előadó:"), "V1EloadoLbl", 136);
    V1CimLbl = captioned(QStringLiteral("Cím:"), "V1CimLbl", 160);
    V1AlbumLbl = captioned(QStringLiteral("Album:"), "V1AlbumLbl", 184);
    V1StilusLbl = captioned(QStringLiteral("Stílus:"), "V1StilusLbl", 208);
    V1MegjegyLbl = captioned(QStringLiteral("Megjegyzés:"), "V1MegjegyLbl", 232);
    V1KiadLbl = captioned(QStringLiteral("Kiadás éve:"), "V1KiadLbl", 256);

    V2Panel = panel(QStringLiteral("ID3 V2 információk"), 280);
    V2EloadLbl = captioned(QStringLiteral("Előadó:"), "V2EloadLbl", 312);
    V2CimLbl = captioned(QStringLiteral("Cím:"), "V2CimLbl", 336);
    V2AlbumLbl = captioned(QStringLiteral("Album:"), "V2AlbumLbl", 360);
    V2StilusLbl = captioned(QStringLiteral("Stílus:"), "V2StilusLbl", 384);
    V2MegjegyLbl = captioned(QStringLiteral("Megjegyzés:"), "V2MegjegyLbl", 408);
    V2KiadLbl = captioned(QStringLiteral("Kiadás éve:"), "V2KiadLbl", 432);
}

// Every value label is 16 px high, matching the row pitch minus spacing.
QLabel* TInfoForm::label(const char* name, int left, int top, int width) {
    auto* result = new QLabel(this);
    result->setObjectName(QLatin1String(name));
    result->setGeometry(left, top, width, 16);
    // Set on each label: under a style sheet a child does not inherit its window's font.
    result->setFont(font());
    return result;
}

// Only the value label is returned. The caption label belongs to the dialog as its child and is
// not kept.
QLabel* TInfoForm::captioned(const QString& caption, const char* name, int top, int width) {
    auto* captionLabel = new QLabel(caption, this);
    captionLabel->setGeometry(8, top, 96, 16);
    captionLabel->setFont(font());
    return label(name, 104, top, width);
}

// Spans x 32 to 742 with centred text. It is not in valueLabels, so clearing never wipes its
// caption.
QLabel* TInfoForm::panel(const QString& caption, int top) {
    auto* result = new QLabel(caption, this);
    result->setGeometry(32, top, 710, 25);
    result->setFont(font());
    result->setAlignment(Qt::AlignCenter);
    result->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Look::set(result, Look::kPanel);
    return result;
}

QList<QLabel*> TInfoForm::valueLabels() const {
    return {ElerLbl,    FilenevLbl,  MeretLbl,   DatumLbl,    sLabel16,     sLabel17,     sLabel18,
            sLabel19,   V1EloadoLbl, V1CimLbl,   V1AlbumLbl,  V1StilusLbl,  V1MegjegyLbl, V1KiadLbl,
            V2EloadLbl, V2CimLbl,    V2AlbumLbl, V2StilusLbl, V2MegjegyLbl, V2KiadLbl};
}

// Clearing first matters: without it, values from the previously shown song would survive wherever
// a probe, stat or tag read yields nothing now.
void TInfoForm::FormActivate() {
    for (QLabel* value : valueLabels())
        value->clear();
    const std::string path = currentSong_.path();
    showAudio(path);
    showFile(path);
    showTags(path);
}

void TInfoForm::showAudio(const std::string& path) {
    // When the probe is not valid, the four audio labels stay cleared.
    const AudioProperties audio = probe_.probe(path);
    if (!audio.valid)
        return;
    // Integer division truncates: 128000 bps shows 128, and 127999 shows 127.
    sLabel16->setText(QStringLiteral("BitRate: %1 kbps").arg(audio.bitRate / 1000));
    sLabel17->setText(QStringLiteral("SampleRate: %1 Hz").arg(audio.sampleRate));
    // Any channel count other than 1, including 0 or 6, shows "Stereo".
    sLabel18->setText(audio.channels == 1 ? QStringLiteral("Mono") : QStringLiteral("Stereo"));
    sLabel19->setText(secondsText(audio.totalSeconds));
}

void TInfoForm::showFile(const std::string& path) {
    // The slash stays with the folder part: "/a/b.mp3" gives "/a/" and "b.mp3".
    const std::size_t slash = path.rfind('/') + 1; // 0 when there is no folder part
    ElerLbl->setText(QString::fromStdString(path.substr(0, slash)));
    FilenevLbl->setText(QString::fromStdString(path.substr(slash)));
    // A file that is gone has no date and no size to show.
    const std::optional<std::int64_t> modified = modificationTime(path);
    if (!modified)
        return;
    DatumLbl->setText(dateText(*modified));
    // A folder or a FIFO has no bytes of its own: it reads -1 like a file that does not open.
    const std::optional<std::int64_t> size = regularFileSize(path);
    // GroupedNumber formats the byte count; a missing size prints the literal "-1".
    MeretLbl->setText(QString::fromStdString(size ? GroupedNumber(*size) : "-1") +
                      QStringLiteral(" byte"));
}

void TInfoForm::showTags(const std::string& path) {
    // Both tags are loaded before either is shown. A tag that is not present leaves its whole
    // section empty.
    TID3v1 v1;
    v1.LoadTag(path);
    TID3v2 v2;
    v2.LoadTag(path);
    if (v1.Exists()) {
        V1EloadoLbl->setText(tagText(v1.Artist()));
        V1CimLbl->setText(tagText(v1.Title()));
        V1AlbumLbl->setText(tagText(v1.Album()));
        // A genre number of 148 or more falls outside the table and leaves Stílus empty.
        if (v1.GenreID() < InfoGenreNames().size())
            V1StilusLbl->setText(tagText(std::string(InfoGenreNames()[v1.GenreID()])));
        V1MegjegyLbl->setText(tagText(v1.Comment()));
        V1KiadLbl->setText(tagText(v1.Year()));
    }
    if (v2.Exists()) {
        V2EloadLbl->setText(tagText(v2.Artist()));
        V2CimLbl->setText(tagText(v2.Title()));
        V2AlbumLbl->setText(tagText(v2.Album()));
        // The V2 genre is shown as its stored text, with no table lookup.
        V2StilusLbl->setText(tagText(v2.Genre()));
        V2MegjegyLbl->setText(tagText(v2.Comment()));
        V2KiadLbl->setText(tagText(v2.Year()));
    }
}

void TInfoForm::FormDblClick() {
    close();
}

void TInfoForm::showEvent(QShowEvent* event) {
    // The base handler runs first. Refilling on every show, not only the first, keeps the window
    // in step with the current song.
    QDialog::showEvent(event);
    FormActivate();
}

void TInfoForm::mouseDoubleClickEvent(QMouseEvent* event) {
    // Labels pass their double clicks on to the window; the four audio labels keep theirs.
    QWidget* target = childAt(event->position().toPoint());
    const bool audio =
        target == sLabel16 || target == sLabel17 || target == sLabel18 || target == sLabel19;
    if (!audio)
        FormDblClick();
}

void TInfoForm::contextMenuEvent(QContextMenuEvent* event) {
    // The shared menu opens at the click's screen position.
    skinMenu_.popup(event->globalPos());
}
