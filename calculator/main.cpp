// Start-up: the framework, the application object, its title, the main window, and
// the event loop until the window is closed.

#include "calculator/form1.h"

int main(int argc, char** argv) {
    if (!InitFramework(argc, argv)) return 1;
    Application->Initialize();
    Application->SetTitle("Quarnholts Pultino");
    Application->SetDesktopIdentity("example.quarnholt.Pultino", "MAINICON");
    Application->CreateForm(Form1);
    const int rc = Application->Run();
    DoneFramework();
    return rc;
}
