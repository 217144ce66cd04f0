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

App::App(const Platform& platform) : context_{platform, {}} {
    form1_ = std::make_unique<TForm1>(context_);
    // The other windows are children of the main window, which deletes them.
    QWidget* main = form1_.get();
    Forms& forms = context_.forms;
    forms.InfoForm = new TInfoForm(*form1_, context_);
    forms.Form7 = new TForm7(main);
    forms.BetoltForm = new TBetoltForm(main);
    forms.MasolForm = new TMasolForm(main);
    forms.Id3EditForm = new TId3EditForm(*form1_, context_);
    forms.Form3 = new TForm3(main);
    forms.VarakozikForm = new TVarakozikForm(main);
    forms.Id3Form = new TId3Form(main);
}

App::~App() = default;
