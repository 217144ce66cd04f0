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

// The bars' new range may clip their value; that is no move of the user's.
void PlayerControl::openAndPlay() {
    player_.open();
    player_.play();
    const int length = player_.length();
    {
        const QSignalBlocker blocker(controls_.SeekBar);
        controls_.SeekBar->setMaximum(length);
    }
    controls_.ElteltIdo->setMaximum(length);
    controls_.sStatusBar1->setPanelText(0, QStringLiteral("( ") + playTime(length) +
                                               QStringLiteral(") Lejátszás alatt: ") +
                                               QString::fromStdString(currentSong_.path()));
    tellStateChanged();
}

void PlayerControl::timer1Step() {
    advance(controls_.VCheck, controls_.KimenoListBox);
    advance(controls_.TCheck, controls_.BejovoListBox);
    showPlayButton();
    showPauseButton();
    noticeModeChange();
}

// A song that has played to its end leaves the position at the length, the seek bar's maximum.
void PlayerControl::advance(const QCheckBox* marked, SongListBox* list) {
    if (!marked->isChecked() || !controls_.MindRB->isChecked() ||
        player_.position() != controls_.SeekBar->maximum() ||
        list->itemIndex() >= list->count() - 1)
        return;
    list->setItemIndex(list->itemIndex() + 1);
    currentSong_.setPath(LinePath(list->lines().line(list->itemIndex())));
    player_.setFileName(currentSong_.path());
    reportingErrors([this] { openAndPlay(); });
}

void PlayerControl::showPlayButton() {
    if (player_.mode() != PlayerMode::Playing) {
        Look::set(controls_.PlayBtn, Look::kTabRight);
        controls_.PlayBtn->setCaption(QStringLiteral("&Lejátszás"));
        return;
    }
    const int position = player_.position();
    const int length = player_.length();
    Look::set(controls_.PlayBtn, Look::kButtonHuge);
    controls_.ElteltIdo->setValue(std::clamp(position, 0, controls_.ElteltIdo->maximum()));
    controls_.PlayBtn->setCaption(QStringLiteral("St&op\r") + playTime(length - position));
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

void PlayerControl::timer2Step() {
    if (player_.mode() == PlayerMode::Playing)
        controls_.SeekBar->setValueSilently(player_.position());
}
