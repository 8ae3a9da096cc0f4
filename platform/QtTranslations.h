#pragma once

class QCoreApplication;

// Makes Qt's own texts (the file and print dialogs, the overwrite question, the standard
// buttons of message boxes) Czech, whatever the user's locale: the program speaks Czech
// only. The catalogue is Debian's qtbase_cs from Qt's translations folder. Returns false
// when it is not installed; Qt then stays in English.
bool installCzechQtTranslations(QCoreApplication &application);
