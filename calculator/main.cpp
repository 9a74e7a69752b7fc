// Start-up: the framework, the application object, its title, the main window, and
// the event loop until the window is closed.

#include "calculator/form1.h"
#include "calculator/program_identity.h"

int main(int argc, char** argv) {
    if (!InitFramework(argc, argv)) return 1;
    Application->Initialize();
    Application->SetTitle(kProgramTitle);
    Application->SetDesktopIdentity(kDesktopId, kProgramIconResource);
    Application->CreateForm(Form1);
    const int rc = Application->Run();
    DoneFramework();
    return rc;
}
