#pragma once

// The windows of the program, one global instance each, created by the main block in
// this order and owned by it for the whole run. Windows reach each other only through these.
class TFMain;
class TFAddRemove;
class TFTest;
class TFResults;
class TFOptions;
class TFOpenFile;
class TFCreateFile;
class TFScanText;
class TfrmAbout;
class TFFindWordOnWeb;
class TFImportWords;
class TFRestoreBackup;

extern TFMain *FMain;
extern TFAddRemove *FAddRemove;
extern TFTest *FTest;
extern TFResults *FResults;
extern TFOptions *FOptions;
extern TFOpenFile *FOpenFile;
extern TFCreateFile *FCreateFile;
extern TFScanText *FScanText;
extern TfrmAbout *frmAbout;
extern TFFindWordOnWeb *FFindWordOnWeb;
extern TFImportWords *FImportWords;
extern TFRestoreBackup *FRestoreBackup;
