/*
 * Builds the application's windows. The main form comes first, then a factory for each other
 * window, and only then the form's handlers, which receive the filled set of factories.
 */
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
    makeFormsOnFirstUse(platform);
    form1_->createHandlers(forms_);
}

// The other windows are children of the main window, which deletes them.
void App::makeFormsOnFirstUse(const Platform& platform) {
    // The lambdas copy these pointers, not the Platform, so the objects they point to, and
    // currentSong_, must outlive any window a factory builds.
    QWidget* main = form1_.get();
    QMenu* skinMenu = &form1_->skinMenu();
    CurrentSong* song = &currentSong_;
    AudioProbe* probe = platform.probe;
    Player* player = platform.player;
    MessageBoxes* boxes = platform.boxes;
    forms_.InfoForm =
        LazyWindow<TInfoForm>([=] { return new TInfoForm(*song, *probe, *skinMenu, main); });
    forms_.Form7 = LazyWindow<TForm7>([=] { return new TForm7(main); });
    forms_.BetoltForm = LazyWindow<TBetoltForm>([=] { return new TBetoltForm(main); });
    forms_.MasolForm = LazyWindow<TMasolForm>([=] { return new TMasolForm(main); });
    forms_.Id3EditForm = LazyWindow<TId3EditForm>(
        [=] { return new TId3EditForm(*song, *player, *boxes, *skinMenu, main); });
    forms_.Form3 = LazyWindow<TForm3>([=] { return new TForm3(main); });
    forms_.VarakozikForm = LazyWindow<TVarakozikForm>([=] { return new TVarakozikForm(main); });
    forms_.Id3Form = LazyWindow<TId3Form>([=] { return new TId3Form(main); });
}

// Defined here, where TForm1 is a complete type, as std::unique_ptr needs in order to destroy it.
App::~App() = default;
