#include "playback/PlayerControl.h"

#include "app/Context.h"
#include "app/TForm1.h"
#include "lists/ListLine.h"
#include "lists/SongListBox.h"
#include "playback/PlayTime.h"
#include "playback/Player.h"
#include "widgets/Look.h"
#include "widgets/MessageBoxes.h"
#include "widgets/PathLabel.h"
#include "widgets/SkinButton.h"
#include "widgets/StatusBar.h"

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
        context_.boxes().error(QString::fromUtf8(error.what()));
    }
}

void PlayerControl::PlayBtnClick() {
    if (Look::of(form_.PlayBtn) == QLatin1String("BUTTON_HUGE"))
        reportingErrors([this] { context_.player().stop(); });
    else
        startSong();
}

void PlayerControl::BejovoListBoxDblClick() {
    startSong();
}

void PlayerControl::BeallitBtnClick() {
    reportingErrors([this] { context_.player().pause(); });
}

void PlayerControl::SeekBarChange() {
    Player& player = context_.player();
    if (player.mode() != PlayerMode::Playing)
        return;
    reportingErrors([&] {
        player.setPosition(form_.SeekBar->value());
        player.play();
    });
}

void PlayerControl::startSong() {
    context_.player().setFileName(form_.ElerLabel->path());
    if (context_.player().fileName().empty())
        return;
    reportingErrors([this] { openAndPlay(); });
}

// The bars' new range may clip their value; that is no move of the user's.
void PlayerControl::openAndPlay() {
    Player& player = context_.player();
    player.open();
    player.play();
    const int length = player.length();
    {
        const QSignalBlocker blocker(form_.SeekBar);
        form_.SeekBar->setMaximum(length);
    }
    form_.ElteltIdo->setMaximum(length);
    form_.sStatusBar1->setPanelText(0, QStringLiteral("( ") + playTime(length) +
                                           QStringLiteral(") Lejátszás alatt: ") +
                                           form_.ElerLabel->text());
}

void PlayerControl::timer1Step() {
    advance(form_.VCheck, form_.KimenoListBox);
    advance(form_.TCheck, form_.BejovoListBox);
    showPlayButton();
    showPauseButton();
}

// A song that has played to its end leaves the position at the length, the seek bar's maximum.
void PlayerControl::advance(const QCheckBox* marked, SongListBox* list) {
    if (!marked->isChecked() || !form_.MindRB->isChecked() ||
        context_.player().position() != form_.SeekBar->maximum() ||
        list->itemIndex() >= list->count() - 1)
        return;
    list->setItemIndex(list->itemIndex() + 1);
    form_.ElerLabel->setPath(LinePath(list->lines().line(list->itemIndex())));
    context_.player().setFileName(form_.ElerLabel->path());
    reportingErrors([this] { openAndPlay(); });
}

void PlayerControl::showPlayButton() {
    Player& player = context_.player();
    if (player.mode() != PlayerMode::Playing) {
        Look::set(form_.PlayBtn, QStringLiteral("TABRIGHT"));
        form_.PlayBtn->setCaption(QStringLiteral("&Lejátszás"));
        return;
    }
    const int position = player.position();
    const int length = player.length();
    Look::set(form_.PlayBtn, QStringLiteral("BUTTON_HUGE"));
    form_.ElteltIdo->setValue(std::clamp(position, 0, form_.ElteltIdo->maximum()));
    form_.PlayBtn->setCaption(QStringLiteral("St&op\r") + playTime(length - position));
}

void PlayerControl::showPauseButton() {
    Player& player = context_.player();
    if (player.mode() != PlayerMode::Paused) {
        Look::set(form_.BeallitBtn, QStringLiteral("TABLEFT"));
        form_.BeallitBtn->setCaption(QStringLiteral("&Szünet"));
        return;
    }
    Look::set(form_.BeallitBtn, QStringLiteral("BUTTON_HUGE"));
    form_.BeallitBtn->setCaption(QStringLiteral("&Szünet\r") +
                                 playTime(player.length() - player.position()));
}

void PlayerControl::timer2Step() {
    if (context_.player().mode() == PlayerMode::Playing)
        TForm1::setSilently(form_.SeekBar, context_.player().position());
}
