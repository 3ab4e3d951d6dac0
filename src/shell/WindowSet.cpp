#include "WindowSet.h"

#include "Forms.h"
#include "Test.h"
#include "UAbout.h"
#include "UAddRemove.h"
#include "UCreateNewFile.h"
#include "UFindWordOnWeb.h"
#include "ULexmira.h"
#include "UOpenFile.h"
#include "UOptions.h"
#include "UResults.h"
#include "UScanText.h"
#include "ui/Styles.h"

#include <QApplication>
#include <QIcon>

TFMain *FMain = nullptr;
TFAddRemove *FAddRemove = nullptr;
TFTest *FTest = nullptr;
TFResults *FResults = nullptr;
TFOptions *FOptions = nullptr;
TFOpenFile *FOpenFile = nullptr;
TFCreateFile *FCreateFile = nullptr;
TFScanText *FScanText = nullptr;
TfrmAbout *frmAbout = nullptr;
TFFindWordOnWeb *FFindWordOnWeb = nullptr;

QStringList &windowCreationOrder()
{
    static QStringList order;
    return order;
}

namespace {
template <typename T> T *create()
{
    T *window = new T;
    windowCreationOrder() << window->objectName();
    return window;
}
} // namespace

void createWindowSet()
{
    windowCreationOrder().clear();
    // Each window is made after every window its layout refers to.
    FMain = create<TFMain>();
    FAddRemove = create<TFAddRemove>();
    FTest = create<TFTest>();
    FResults = create<TFResults>();
    FOptions = create<TFOptions>();
    FOpenFile = create<TFOpenFile>();
    FCreateFile = create<TFCreateFile>();
    FScanText = create<TFScanText>();
    frmAbout = create<TfrmAbout>();
    FFindWordOnWeb = create<TFFindWordOnWeb>();
}

void destroyWindowSet()
{
    delete FFindWordOnWeb;
    FFindWordOnWeb = nullptr;
    delete frmAbout;
    frmAbout = nullptr;
    delete FScanText;
    FScanText = nullptr;
    delete FCreateFile;
    FCreateFile = nullptr;
    delete FOpenFile;
    FOpenFile = nullptr;
    delete FOptions;
    FOptions = nullptr;
    delete FResults;
    FResults = nullptr;
    delete FTest;
    FTest = nullptr;
    delete FAddRemove;
    FAddRemove = nullptr;
    delete FMain;
    FMain = nullptr;
}

int runLexmira(int &argc, char **argv, const QString &styleName)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lexmira"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/lexmira.svg")));
    ui::trySetStyle(styleName, true);
    createWindowSet();
    // The main window's close ends the program, whatever other windows are open.
    QObject::connect(FMain, &TFMain::closed, &app, &QApplication::quit, Qt::QueuedConnection);
    FMain->show();
    const int result = app.exec();
    destroyWindowSet();
    return result;
}
