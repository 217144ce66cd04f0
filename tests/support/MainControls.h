/*
 * Gives a test typed pointers to the main window's controls, each looked up once by object name
 * when the struct is built. A control that cannot be found ends the test program through qFatal,
 * so a renamed or retyped control fails at once instead of leaving a null pointer. The struct
 * holds a reference to the window, which must outlive it, and the pointers do not follow controls
 * made or replaced after construction.
 */
#pragma once

#include "app/SkinManager.h"
#include "app/TForm1.h"
#include "lists/SongListBox.h"
#include "widgets/PathLabel.h"
#include "widgets/SkinButton.h"
#include "widgets/StatusBar.h"
#include "widgets/TrackBar.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QMenu>
#include <QProgressBar>
#include <QRadioButton>
#include <QTimer>
#include <QtGlobal>

// The main window's controls as a test reaches them: by their object names, under the names the
// window gives them.
struct MainControls {
    explicit MainControls(TForm1& window) : form(window) {}

    // Declared before the control pointers on purpose: members are initialised in declaration
    // order, and every pointer's initialiser calls find(), which reads form.
    TForm1& form;

    template <typename Control> Control* find(const char* name) const {
        // findChild searches all descendants, so timers, menus and the skin manager are found like
        // widgets; an object of that name but of another type counts as missing.
        auto* control = form.findChild<Control*>(QLatin1String(name));
        if (!control)
            qFatal("the main window has no control %s", name);
        return control;
    }

    PathLabel* const ElerLabel = find<PathLabel>("ElerLabel");
    QProgressBar* const ElteltIdo = find<QProgressBar>("ElteltIdo");
    QFrame* const BejovoPanel = find<QFrame>("BejovoPanel");
    SongListBox* const BejovoListBox = find<SongListBox>("BejovoListBox");
    QCheckBox* const TCheck = find<QCheckBox>("TCheck");
    QCheckBox* const TSort = find<QCheckBox>("TSort");
    QFrame* const KimenoPanel = find<QFrame>("KimenoPanel");
    SongListBox* const KimenoListBox = find<SongListBox>("KimenoListBox");
    QCheckBox* const VCheck = find<QCheckBox>("VCheck");
    QCheckBox* const VSort = find<QCheckBox>("VSort");
    TrackBar* const SeekBar = find<TrackBar>("SeekBar");
    SkinButton* const BetoltBtn = find<SkinButton>("BetoltBtn");
    SkinButton* const ListaMentBtn = find<SkinButton>("ListaMentBtn");
    SkinButton* const ListaTorolBtn = find<SkinButton>("ListaTorolBtn");
    SkinButton* const FileCopyBtn = find<SkinButton>("FileCopyBtn");
    SkinButton* const PlayBtn = find<SkinButton>("PlayBtn");
    QGroupBox* const sRadioGroup1 = find<QGroupBox>("sRadioGroup1");
    QRadioButton* const EgyRB = find<QRadioButton>("EgyRB");
    QRadioButton* const MindRB = find<QRadioButton>("MindRB");
    SkinButton* const BeallitBtn = find<SkinButton>("BeallitBtn");
    TrackBar* const Vol = find<TrackBar>("Vol");
    TrackBar* const Bal = find<TrackBar>("Bal");
    SkinButton* const Id3Btn = find<SkinButton>("Id3Btn");
    SkinButton* const InfoBtn = find<SkinButton>("InfoBtn");
    SkinButton* const KilepBtn = find<SkinButton>("KilepBtn");
    StatusBar* const sStatusBar2 = find<StatusBar>("sStatusBar2");
    StatusBar* const sStatusBar1 = find<StatusBar>("sStatusBar1");
    QTimer* const Timer1 = find<QTimer>("Timer1");
    QMenu* const PopupMenu1 = find<QMenu>("PopupMenu1");
    SkinManager* const SkinMen = find<SkinManager>("SkinMen");
};
