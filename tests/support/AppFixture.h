#pragma once

#include "Fixture.h"
#include "ScriptedDialogs.h"

#include <memory>

namespace speech { class Voice; }

namespace testing {

// A temporary program folder (Database/ with Template.mdb, made current) with the dialogs
// answered by a script. createWindows() builds the whole window set in it.
class AppFixture {
public:
    AppFixture();
    ~AppFixture();
    void createWindows();
    void createWindows(std::unique_ptr<speech::Voice> voice);
    void destroyWindows();

    TempDatabaseFolder folder;
    ScriptedDialogs dialogs;

private:
    bool m_created = false;
};

// A data table's rows, one per interface language, in a column "language" (ui::Language as int).
void addLanguageRows();

} // namespace testing
