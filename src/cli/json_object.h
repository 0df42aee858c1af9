#pragma once
// A JSON object written with its keys in the order the tool documents them.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QString>

class JsonObject {
 public:
  JsonObject& add(const char* key, int value) { return raw(key, QByteArray::number(value)); }
  JsonObject& add(const char* key, const QString& value) { return raw(key, string(value)); }
  JsonObject& raw(const char* key, const QByteArray& json) {
    if (!body_.isEmpty()) body_ += ',';
    body_ += '"' + QByteArray(key) + "\":" + json;
    return *this;
  }
  QByteArray json() const { return '{' + body_ + '}'; }

  // A JSON string literal of the text.
  static QByteArray string(const QString& value) {
    const QByteArray quoted = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return quoted.mid(1, quoted.size() - 2);
  }

 private:
  QByteArray body_;
};
