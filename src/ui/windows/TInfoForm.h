#pragma once

#include <QDialog>
#include <string>

class AudioProbe;
class CurrentSong;
class QLabel;
class QMenu;

// The file information window: what the file system, the media decoder and both tags say about
// the current song. It only shows; everything is gathered anew at each showing.
class TInfoForm : public QDialog {
    Q_OBJECT
public:
    // skinMenu: the main window's.
    TInfoForm(const CurrentSong& currentSong, AudioProbe& probe, QMenu& skinMenu,
              QWidget* mainWindow);

    QLabel* ElerLbl;
    QLabel* FilenevLbl;
    QLabel* MeretLbl;
    QLabel* DatumLbl;
    QLabel* sLabel16;
    QLabel* sLabel17;
    QLabel* sLabel18;
    QLabel* sLabel19;
    QLabel* V1Panel;
    QLabel* V1EloadoLbl;
    QLabel* V1CimLbl;
    QLabel* V1AlbumLbl;
    QLabel* V1StilusLbl;
    QLabel* V1MegjegyLbl;
    QLabel* V1KiadLbl;
    QLabel* V2Panel;
    QLabel* V2EloadLbl;
    QLabel* V2CimLbl;
    QLabel* V2AlbumLbl;
    QLabel* V2StilusLbl;
    QLabel* V2MegjegyLbl;
    QLabel* V2KiadLbl;

    void FormActivate();
    void FormDblClick();

protected:
    void showEvent(QShowEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QLabel* label(const char* name, int left, int top, int width);
    QLabel* captioned(const QString& caption, const char* name, int top, int width = 662);
    QLabel* panel(const QString& caption, int top);
    void showAudio(const std::string& path);
    void showFile(const std::string& path);
    void showTags(const std::string& path);
    QList<QLabel*> valueLabels() const;

    const CurrentSong& currentSong_;
    AudioProbe& probe_;
    QMenu& skinMenu_;
};
