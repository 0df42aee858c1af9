#pragma once
// Qt's own texts (the buttons of message boxes, the file dialogs) in Chinese,
// from the translations the Debian package qt6-translations-l10n installs.
class QCoreApplication;

// False when the translations are not installed; Qt's texts then stay English.
bool installQtTranslations(QCoreApplication& app);
