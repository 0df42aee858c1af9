#pragma once
// Everything the core says to or asks of the person goes through this interface:
// the windows implement it with message boxes, file dialogs and the progress
// panel; tests use a scripted operator that answers from a list.
#include <QString>

enum class Answer { Yes, No, Cancel, Ok };

// Captions that many messages share.
inline const QString kErrorCaption = QStringLiteral("出错提示");
inline const QString kCardErrorCaption = QStringLiteral("与控制卡通信出错");
inline const QString kInsertFailedCaption = QStringLiteral("插入失败");
// Messages under these captions report a failure.
inline bool isFailureCaption(const QString& caption) {
  return caption == kErrorCaption || caption == kCardErrorCaption || caption == kInsertFailedCaption;
}
enum class Buttons { YesNoCancel, OkCancel };

class Operator {
 public:
  virtual ~Operator() = default;
  // A message box with one OK button.
  virtual void message(const QString& text, const QString& caption) = 0;
  virtual Answer question(const QString& text, const QString& caption, Buttons buttons) = 0;
  // File choosers; an empty result means the person cancelled.
  virtual QString openFile(const QString& filter, const QString& folder) = 0;
  virtual QString saveFile(const QString& filter, const QString& folder,
                           const QString& presetName) = 0;
  // The progress panel of the downloads: shown with this text and bar value and
  // repainted at once; hidden again by progressHide.
  virtual void progress(const QString& text, int percent) = 0;
  virtual void progressHide() = 0;
};
