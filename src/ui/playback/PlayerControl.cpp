#include "playback/PlayerControl.h"

#include "lists/CurrentSong.h"
#include "lists/ListLine.h"
#include "lists/SongListBox.h"
#include "playback/PlayTime.h"
#include "playback/Player.h"
#include "widgets/Look.h"
#include "widgets/MessageBoxes.h"
#include "widgets/SkinButton.h"
#include "widgets/StatusBar.h"
#include "widgets/TrackBar.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>

namespace {

QString playTime(int ms) {
    return QString::fromStdString(FormatPlayTime(ms));
}

} // namespace

template <typename Step> void PlayerControl::reportingErrors(Step step) {
    try {
        step();
    } catch (const PlayerError& error) {
        boxes_.error(QString::fromUtf8(error.what()));
    }
}

void PlayerControl::PlayBtnClick() {
    if (Look::of(controls_.PlayBtn) == Look::kButtonHuge)
        reportingErrors([this] { player_.stop(); });
    else
        startSong();
}

void PlayerControl::BejovoListBoxDblClick() {
    startSong();
}

void PlayerControl::BeallitBtnClick() {
    reportingErrors([this] { player_.pause(); });
}

void PlayerControl::SeekBarChange() {
    if (player_.mode() != PlayerMode::Playing)
        return;
    reportingErrors([&] {
        player_.setPosition(controls_.SeekBar->value());
        player_.play();
    });
}

void PlayerControl::startSong() {
    player_.setFileName(currentSong_.path());
    if (player_.fileName().empty())
        return;
    reportingErrors([this] { openAndPlay(); });
}

// A short song nears its end while it is being opened: the player must know its successor by then.
void PlayerControl::openAndPlay() {
    offerNext();
    player_.open();
    player_.play();
    showSong();
}

// The bars' new range may clip their value; that is no move of the user's.
void PlayerControl::showSong() {
    const int length = player_.length();
    {
        const QSignalBlocker blocker(controls_.SeekBar);
        controls_.SeekBar->setMaximum(length);
    }
    // An empty range would turn the gauge into a busy indicator, which animates for good.
    controls_.ElteltIdo->setMaximum(std::max(length, 1));
    controls_.sStatusBar1->setPanelText(0, QStringLiteral("( ") + playTime(length) +
                                               QStringLiteral(") Lejátszás alatt: ") +
                                               QString::fromStdString(currentSong_.path()));
    tellStateChanged();
}

void PlayerControl::timer1Step() {
    showPlayButton();
    showPauseButton();
    noticeModeChange();
}

SongListBox* PlayerControl::advancingList() const {
    if (!controls_.MindRB->isChecked())
        return nullptr;
    SongListBox* list = controls_.VCheck->isChecked()   ? controls_.KimenoListBox
                        : controls_.TCheck->isChecked() ? controls_.BejovoListBox
                                                        : nullptr;
    return list && list->itemIndex() < list->count() - 1 ? list : nullptr;
}

std::string PlayerControl::nextPath() const {
    const SongListBox* list = advancingList();
    return list ? LinePath(list->lines().line(list->itemIndex() + 1)) : std::string();
}

// Kept up to date while playing: the player takes it over a moment before the song ends.
void PlayerControl::offerNext() {
    player_.setNext(nextPath());
}

bool PlayerControl::selectNext(SongListBox* list) {
    list->setItemIndex(list->itemIndex() + 1);
    currentSong_.setPath(LinePath(list->lines().line(list->itemIndex())));
    return currentSong_.path() == player_.fileName();
}

// Only a song that has played to its end goes on to the next line: a line clicked afterwards is
// the song the user chose, not a place to go on from.
void PlayerControl::songEnded() {
    SongListBox* list = advancingList();
    if (!list)
        return;
    selectNext(list);
    player_.setFileName(currentSong_.path());
    reportingErrors([this] { openAndPlay(); });
}

// The player has gone on to the song it was offered; if the lists have changed since, the
// song they name now is played instead, as at the end of a song.
void PlayerControl::nextSongStarted() {
    SongListBox* list = advancingList();
    if (!list) {
        reportingErrors([this] { player_.stop(); });
        return;
    }
    if (!selectNext(list)) {
        player_.setFileName(currentSong_.path());
        reportingErrors([this] { openAndPlay(); });
        return;
    }
    showSong();
    offerNext();
}

void PlayerControl::nextSongFailed(const QString& error) {
    SongListBox* list = advancingList();
    if (!list)
        return;
    if (selectNext(list)) {
        boxes_.error(error);
        return;
    }
    player_.setFileName(currentSong_.path());
    reportingErrors([this] { openAndPlay(); });
}

void PlayerControl::showPlayButton() {
    if (player_.mode() != PlayerMode::Playing) {
        Look::set(controls_.PlayBtn, Look::kTabRight);
        controls_.PlayBtn->setCaption(QStringLiteral("&Lejátszás"));
        return;
    }
    offerNext();
    const int position = player_.position();
    const int length = player_.length();
    Look::set(controls_.PlayBtn, Look::kButtonHuge);
    showGauge(position);
    controls_.SeekBar->setValueSilently(position);
    controls_.PlayBtn->setCaption(QStringLiteral("St&op\r") + playTime(length - position));
}

// Setting a progress bar's value lays out its text and asks the style, even with no text shown:
// done only when the bar's end moves to another pixel.
void PlayerControl::showGauge(int position) {
    QProgressBar* gauge = controls_.ElteltIdo;
    const int value = std::clamp(position, 0, gauge->maximum());
    const auto pixel = [gauge](int at) {
        return gauge->maximum() > 0 ? qint64(at) * gauge->width() / gauge->maximum() : 0;
    };
    if (pixel(value) != pixel(gauge->value()) || value < gauge->value())
        gauge->setValue(value);
}

void PlayerControl::showPauseButton() {
    if (player_.mode() != PlayerMode::Paused) {
        Look::set(controls_.BeallitBtn, Look::kTabLeft);
        controls_.BeallitBtn->setCaption(QStringLiteral("&Szünet"));
        return;
    }
    Look::set(controls_.BeallitBtn, Look::kButtonHuge);
    controls_.BeallitBtn->setCaption(QStringLiteral("&Szünet\r") +
                                     playTime(player_.length() - player_.position()));
}

void PlayerControl::noticeModeChange() {
    const PlayerMode mode = player_.mode();
    if (mode == lastMode_)
        return;
    lastMode_ = mode;
    tellStateChanged();
}

void PlayerControl::tellStateChanged() const {
    if (stateChanged)
        stateChanged();
}
