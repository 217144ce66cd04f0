#include "app/App.h"

#include "app/TForm1.h"
#include "copy/TForm7.h"
#include "copy/TMasolForm.h"
#include "lists/TBetoltForm.h"
#include "lists/TForm3.h"
#include "lists/TVarakozikForm.h"
#include "windows/TId3EditForm.h"
#include "windows/TId3Form.h"
#include "windows/TInfoForm.h"

App::App(const Platform& platform) {
    form1_ = std::make_unique<TForm1>(platform, currentSong_);
    // The other windows are children of the main window, which deletes them.
    QWidget* main = form1_.get();
    QMenu& skinMenu = form1_->skinMenu();
    forms_.InfoForm = new TInfoForm(currentSong_, *platform.probe, skinMenu, main);
    forms_.Form7 = new TForm7(main);
    forms_.BetoltForm = new TBetoltForm(main);
    forms_.MasolForm = new TMasolForm(main);
    forms_.Id3EditForm =
        new TId3EditForm(currentSong_, *platform.player, *platform.boxes, skinMenu, main);
    forms_.Form3 = new TForm3(main);
    forms_.VarakozikForm = new TVarakozikForm(main);
    forms_.Id3Form = new TId3Form(main);
    form1_->createHandlers(forms_);
}

App::~App() = default;
