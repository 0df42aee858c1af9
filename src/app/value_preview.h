#pragma once
// What the variables of a page show for a table of register values, drawn as
// the controller card shows them: numbers in their format, characters from
// their registers, labels in the chosen option's text and colour.
#include <QByteArray>
#include <QImage>

#include <optional>
#include <vector>

#include "app/register_values.h"
#include "link/download_project.h"
#include "properties/content_fields.h"

// The number format of a numeric variable (code position 5).
struct NumberFormat {
  int type = 0;      // 0 浮点数, 1 单字数, 2 双字数; 3 names no type
  bool right = false;
  int decimals = 0;  // 0..3
};
NumberFormat numberFormatOf(const Tobj& m);

// An integer with the format's decimal places, as a PLC value with an implied
// decimal point: 1234 with 2 places is "12.34", -5 with 2 is "-0.05".
QByteArray integerText(qint64 value, int decimals);
// A floating-point value rounded to the decimal places.
QByteArray floatText(double value, int decimals);

// The options of a label variable, as many as its option count, from its code.
QList<OptionRow> labelOptions(const Tobj& m);

// The characters a field holds: its width divided by half its cell height; 0
// for size digits outside "0".."7".
int fieldCharacters(const Tobj& m);

// The record of m (recordCopy) that shows its value: a numeric, character or
// label variable with the text and (for labels) the colour the card shows, a
// dynamic border in its register's colour. Other materials come back as their
// record. nullopt for a border its register hides.
std::optional<Tobj> shownMaterial(const Tobj& m, const RegisterValues& values);

// The page as the card shows it for the values, at zoom z: every material of
// the page in stacking order, the variables as shownMaterial gives them. The
// materials themselves are not changed.
QImage previewPage(const DownloadProject& p, int page, int zoom, const RegisterValues& values);

// The values of a numeric variable's format that need the most room: the
// smallest and largest number of its type, or, for a float, a negative value
// of seven significant digits (a 4-byte float holds no more). Empty for a
// format that names no type.
std::vector<QByteArray> widestNumbers(const Tobj& m);

struct RegisterEntry;

// The entries followed by one entry of value 0 for every register that a
// variable of the page reads and the entries do not name yet, in the order
// of the materials.
std::vector<RegisterEntry> withPageRegisters(std::vector<RegisterEntry> entries,
                                             const DownloadProject& p, int page);
