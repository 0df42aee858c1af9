#pragma once
// The register table of the preview as a CSV file: a header line
// "element,address,value", then one register per line with its soft element
// (D, X or Y), its address and its value in decimal.
#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

#include "app/register_values.h"

struct RegisterEntry {
  SoftElement element = SoftElement::D;
  int address = 0;
  int value = 0;
  bool operator==(const RegisterEntry&) const = default;
};

// "D", "X" or "Y".
QString elementLetter(SoftElement element);

// One register from the texts of its three fields (blanks around them do not
// count, the letter may be lower case): an address 0..65535, a word value
// -32768..65535 for D (a negative value is its two's complement), 0 or 1 for a
// coil. nullopt, with the reason in *problem, when a field does not fit.
std::optional<RegisterEntry> registerEntry(const QString& element, const QString& address,
                                           const QString& value, QString* problem = nullptr);

struct RegisterTable {
  std::vector<RegisterEntry> entries;  // in file order
  QString error;                       // the first line that could not be read; empty when none
};

// The lines of a register CSV (a UTF-8 byte order mark and blank lines are
// allowed). A line that cannot be read stops the reading with its number.
RegisterTable readRegisterCsv(const QList<QByteArray>& lines);
// The same for a file.
RegisterTable loadRegisterCsv(const QString& path);

// The header line and one line per entry.
QList<QByteArray> registerCsvLines(const std::vector<RegisterEntry>& entries);

// The values of the entries; a register named twice takes its last value.
RegisterValues registerValuesOf(const std::vector<RegisterEntry>& entries);
