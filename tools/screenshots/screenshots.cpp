/*
 * Renders the main window offscreen with a fixed example of lists, status texts, seek position and
 * volume, and saves one PNG per popup menu item. Each item is triggered and events are processed
 * before the window is grabbed, so the picture shows what that item changed. Files go to the
 * folder given as the first argument, or docs/skins, and are named after the item text. The first
 * file that cannot be written ends the run with exit code 1.
 */
#include "app/TForm1.h"
#include "lists/SongListBox.h"
#include "support/AppFixture.h"
#include "widgets/Look.h"
#include "widgets/PathLabel.h"
#include "widgets/SkinButton.h"
#include "widgets/StatusBar.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QProgressBar>
#include <QSlider>
#include <QTimer>
#include <cstdio>

namespace {

std::string line(const std::string& label, const std::string& path) {
    // A list line: the label padded to 150 characters, then the path.
    QString padded = QString::fromStdString(label).leftJustified(150, QLatin1Char(' '));
    // leftJustified does not cut a longer label, so the path starts at column 150 only when the
    // label is shorter than that.
    return padded.toStdString() + path;
}

void fillExample(AppFixture& fixture, const MainControls& w) {
    const std::string music = "/home/anna/Zene/";
    const char* songs[][2] = {
        {"Bartók Béla: Román népi táncok", "Bartok/Roman_nepi_tancok.mp3"},
        {"Omega: Gyöngyhajú lány", "Omega/Gyongyhaju_lany.mp3"},
        {"Illés: Little Richard", "Illes/Little_Richard.mp3"},
        {"Zorán: Kócos ördögök", "Zoran/Kocos_ordogok.mp3"},
        {"Kispál és a Borz: Ha az életben", "Kispal/Ha_az_eletben.mp3"},
        {"Quimby: Most múlik pontosan", "Quimby/Most_mulik.mp3"},
        {"Presser Gábor: Te majd kézen fogsz", "Presser/Te_majd.mp3"},
        {"Halász Judit: Boldog születésnapot", "Halasz/Boldog.mp3"},
        {"Cserháti Zsuzsa: Édes kisfiam", "Cserhati/Edes_kisfiam.mp3"},
        {"Neoton Família: Santa Maria", "Neoton/Santa_Maria.mp3"},
    };
    for (const auto& song : songs)
        w.BejovoListBox->lines().add(line(song[0], music + song[1]));
    // Copies rows 1, 4 and 5 of the first list to the second, which makes the three files the
    // status text reports.
    for (int row : {1, 4, 5})
        w.KimenoListBox->lines().add(w.BejovoListBox->lines().line(row));
    w.BejovoListBox->setItemIndex(1);
    w.KimenoListBox->setItemIndex(1);

    // Row 4 of the song list is the song shown as playing.
    const std::string playing = music + songs[4][1];
    fixture.app->currentSong().setPath(playing);
    w.sStatusBar2->setPanelText(0, QStringLiteral("A válogatott listában lévő file-ok száma: 3"));
    w.sStatusBar2->setPanelText(1, QStringLiteral("A válogatott listában lévő file-ok mérete: 14,"
                                                  "682,113 byte"));
    w.sStatusBar1->setPanelText(0, QStringLiteral("( 04:12.35) Lejátszás alatt: ") +
                                       QString::fromStdString(playing));
    // The value is dropped to 0 before the maximum is raised, and 98000 is set after it, so it is
    // not clamped against an older, smaller maximum. 252350 ms is 4:12.35, as the status line
    // shows.
    w.SeekBar->setValueSilently(0);
    w.SeekBar->setMaximum(252350);
    w.SeekBar->setValueSilently(98000);
    w.ElteltIdo->setMaximum(252350);
    w.ElteltIdo->setValue(98000);
    w.Vol->setValueSilently(48000);
    // The play button as it looks while a song plays.
    w.PlayBtn->setCaption(QStringLiteral("St&op\r02:34.35"));
    Look::set(w.PlayBtn, QStringLiteral("BUTTON_HUGE"));
}

} // namespace

int main(int argc, char* argv[]) {
    // An offscreen platform is used unless the caller has picked one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/skins"));
    AppFixture fixture;
    const MainControls w = fixture.controls();
    w.Timer1->stop(); // the timer's handler would put the buttons back as nothing plays
    fillExample(fixture, w);
    w.form.show();
    for (QAction* item : w.PopupMenu1->actions()) {
        item->trigger();
        // Lets whatever the item changed repaint before the window is grabbed.
        QApplication::processEvents();
        const QString file = folder.filePath(item->text() + QStringLiteral(".png"));
        if (!w.form.grab().save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
