// One source, two builds: they differ only in the style name and desktop id they are compiled with.
#include "shell/WindowSet.h"
#include "web/UFindWordOnWeb.h"

int main(int argc, char **argv)
{
    prepareBrowserEngine();
    return runLexmira(argc, argv, QStringLiteral(LEXMIRA_STYLE_NAME), QString::fromLatin1(LEXMIRA_DESKTOP_ID));
}
