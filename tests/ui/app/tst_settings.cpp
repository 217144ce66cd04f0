/*
 * Checks what survives a restart: the chosen skin, the main window's position, and the folder each
 * folder picker opens at. main points HOME and XDG_CONFIG_HOME at a temporary folder before
 * QApplication exists. init clears the stored settings and removes the test folders before each
 * test function, so each one starts as a first start. Within a test, f.restart() brings the
 * program up again, and pickers are built anew by makePicker, so anything remembered has to come
 * from the settings file.
 */
#include "app/SkinManager.h"
#include "copy/TForm7.h"
#include "lists/FolderTree.h"
#include "lists/TForm3.h"
#include "support/AppFixture.h"
#include "support/PickerAnswer.h"
#include "support/TempDir.h"
#include "support/WhenModal.h"
#include "widgets/AppSettings.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;

namespace {

// The user's home for this whole run: main() points HOME and XDG_CONFIG_HOME into it before
// anything reads them.
std::string home() {
    return qEnvironmentVariable("HOME").toStdString();
}

std::string settingsFile() {
    // The skin test checks this file exists after a menu choice, so the choice reaches the disk
    // and not only memory.
    return qEnvironmentVariable("XDG_CONFIG_HOME").toStdString() + "/zenerosta/zenerosta.conf";
}

std::unique_ptr<FolderPickerDialog> makePicker(const QString& window) {
    // Any other name gives a TForm7.
    if (window == QLatin1String("Form3"))
        return std::make_unique<TForm3>(nullptr);
    return std::make_unique<TForm7>(nullptr);
}

// The folder the picker selects when it opens; leaves it with Esc.
std::string openingFolder(FolderPickerDialog& picker) {
    std::string shown;
    // whenModal runs the lambda once the picker is up; pick() blocks until Esc closes it, and the
    // selection is read before that.
    whenModal([&](QWidget*) {
        shown = picker.tree()->selectedPath();
        QTest::keyClick(picker.tree(), Qt::Key_Escape);
    });
    picker.pick();
    return shown;
}

void pick(FolderPickerDialog& picker, const std::string& folder) {
    PickerAnswer answer;
    // "enter" selects the folder and confirms it.
    answerPicker(picker, picker.tree(), folder, QStringLiteral("enter"), answer);
    picker.pick();
}

// XDG_MUSIC_DIR as xdg-user-dirs writes it.
void setMusicFolder(const std::string& name) {
    const fs::path config = qEnvironmentVariable("XDG_CONFIG_HOME").toStdString();
    fs::create_directories(config);
    // $HOME is written literally, as in that file. An empty name gives "$HOME/", the home folder
    // itself, which is what the "switched off" rows use.
    std::ofstream(config / "user-dirs.dirs") << "XDG_MUSIC_DIR=\"$HOME/" << name << "\"\n";
}

} // namespace

// What the program remembers from one start to the next, each checked across a real restart.
class SettingsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void skin_data();
    void skin();
    void windowPosition_data();
    void windowPosition();
    void pickerOpeningFolder_data();
    void pickerOpeningFolder();
    void eachPickerRemembersItsOwnFolder();
};

void SettingsTest::init() {
    AppSettings().clear();
    std::error_code ignored;
    // The error_code form keeps missing paths from throwing. ".config/user-dirs.dirs" under home
    // is the file setMusicFolder writes.
    for (const char* name : {"Zene", "Picked", ".config/user-dirs.dirs"})
        fs::remove_all(home() + "/" + name, ignored);
}

void SettingsTest::skin_data() {
    QTest::addColumn<QString>("menuItem"); // empty: none chosen
    QTest::addColumn<QString>("stored");   // left by a version with other skins
    QTest::addColumn<QString>("expected");
    // Wood1 is chosen first in every row with a menu item, so each of these is a second choice.
    QTest::newRow("the last of two choices")
        << QStringLiteral("Cold1") << QString() << QStringLiteral("Cold (internal)");
    QTest::newRow("back to the first start's")
        << QStringLiteral("Winter20031") << QString() << QStringLiteral("Winter2003 (internal)");
    // Winter2003 is expected both when nothing was stored and when the stored name is not one of
    // the built-in skins.
    QTest::newRow("never chosen") << QString() << QString()
                                  << QStringLiteral("Winter2003 (internal)");
    QTest::newRow("no longer built in") << QString() << QStringLiteral("Plastic (internal)")
                                        << QStringLiteral("Winter2003 (internal)");
}

void SettingsTest::skin() {
    QFETCH(QString, menuItem);
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    AppFixture f;
    if (!menuItem.isEmpty()) {
        f.form().findChild<QAction*>(QStringLiteral("Wood1"))->trigger();
        f.form().findChild<QAction*>(menuItem)->trigger();
        QVERIFY(QFile::exists(QString::fromStdString(settingsFile())));
    }
    // Written after any menu choice and straight into the settings, as an earlier run would have
    // left it.
    if (!stored.isEmpty())
        AppSettings().setValue(QStringLiteral("skin"), stored);
    f.restart();
    QCOMPARE(f.form().findChild<SkinManager*>()->skinName(), expected);
    QCOMPARE(qApp->styleSheet(), SkinManager::styleSheet(expected));
    // The menu caption is the name's first word, e.g. "Cold (internal)" gives "Cold"; exactly that
    // action must be checked.
    const QString caption = expected.section(QLatin1Char(' '), 0, 0);
    for (const QAction* action : f.form().skinMenu().actions())
        QCOMPARE(action->isChecked(), action->text() == caption);
}

void SettingsTest::windowPosition_data() {
    QTest::addColumn<QPoint>("left");
    QTest::addColumn<bool>("kept");
    QTest::newRow("on the screen") << QPoint(3, 5) << true;
    QTest::newRow("off every screen") << QPoint(5000, 40) << false;
    QTest::newRow("title bar above the screen") << QPoint(3, -200) << false;
}

void SettingsTest::windowPosition() {
    QFETCH(QPoint, left);
    QFETCH(bool, kept);
    AppFixture f;
    const QPoint firstStart = f.form().pos();
    // Makes sure a kept position can be told apart from the first-start one.
    QVERIFY(firstStart != left);
    f.form().show();
    f.form().move(left);
    // The quit button hides the form, and the position it stood at is what the restart has to
    // judge.
    QTest::mouseClick(f.controls().KilepBtn, Qt::LeftButton);
    QVERIFY(!f.form().isVisible());
    f.restart();
    // A point off every screen (x 5000) or above it (y -200) is dropped, and the window comes back
    // where it first started.
    QCOMPARE(f.form().pos(), kept ? left : firstStart);
}

void SettingsTest::pickerOpeningFolder_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("picked"); // picked in an earlier run; empty: none
    QTest::addColumn<bool>("removed");   // the picked folder is gone since
    QTest::addColumn<QString>("music");  // XDG_MUSIC_DIR below home; empty: not set
    QTest::addColumn<bool>("musicExists");
    QTest::addColumn<QString>("expected"); // below home
    // The rows give the order of preference: the last picked folder while it still exists, then an
    // existing music folder, then home. Each row is run for both pickers.
    for (const QString& window : {QStringLiteral("Form3"), QStringLiteral("Form7")}) {
        const QByteArray w = window.toLatin1();
        QTest::addRow("%s: picked last time", w.data())
            << window << QStringLiteral("Picked") << false << QStringLiteral("Zene") << true
            << QStringLiteral("Picked");
        QTest::addRow("%s: picked folder removed", w.data())
            << window << QStringLiteral("Picked") << true << QStringLiteral("Zene") << true
            << QStringLiteral("Zene");
        QTest::addRow("%s: music folder", w.data())
            << window << QString() << false << QStringLiteral("Zene") << true
            << QStringLiteral("Zene");
        QTest::addRow("%s: music folder missing", w.data())
            << window << QString() << false << QStringLiteral("Zene") << false << QString();
        QTest::addRow("%s: music folder switched off", w.data())
            << window << QString() << false << QString() << true << QString();
    }
}

void SettingsTest::pickerOpeningFolder() {
    QFETCH(QString, window);
    QFETCH(QString, picked);
    QFETCH(bool, removed);
    QFETCH(QString, music);
    QFETCH(bool, musicExists);
    QFETCH(QString, expected);
    // Called even without a music folder, so the file always exists and an empty name disables it.
    setMusicFolder(music.toStdString());
    if (musicExists)
        fs::create_directories(home() + "/" + music.toStdString());
    if (!picked.isEmpty()) {
        const std::string folder = home() + "/" + picked.toStdString();
        fs::create_directories(folder);
        pick(*makePicker(window), folder);
        // fs::remove deletes the folder, which is still empty.
        if (removed)
            fs::remove(folder);
    }
    const std::string wanted = expected.isEmpty() ? home() : home() + "/" + expected.toStdString();
    // A new picker object, so the opening folder cannot come from the one that picked.
    QCOMPARE(openingFolder(*makePicker(window)), wanted);
}

void SettingsTest::eachPickerRemembersItsOwnFolder() {
    const std::string load = home() + "/Picked";
    fs::create_directories(load);
    pick(*makePicker(QStringLiteral("Form3")), load);
    // init removed user-dirs.dirs, so with no music folder and nothing picked in Form7, it falls
    // back to home.
    QCOMPARE(openingFolder(*makePicker(QStringLiteral("Form7"))), home());
    QCOMPARE(openingFolder(*makePicker(QStringLiteral("Form3"))), load);
}

// QSettings fixes its file at its first use, so the settings' folder is set before anything runs;
// the home folder too, since the pickers fall back to it.
int main(int argc, char* argv[]) {
    // Lives until qExec returns, so the home folder stays for the whole run.
    const TempDir home;
    qputenv("HOME", QByteArray::fromStdString(home.path()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home.path() + "/.config"));
    QApplication application(argc, argv);
    SettingsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settings.moc"
