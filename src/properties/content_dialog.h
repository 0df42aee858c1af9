#pragma once
// The content dialog's behaviour without its widgets: filling the fields from
// a material and writing them back into its content text and property code.
#include <QByteArray>
#include <QList>

#include "materials/material.h"
#include "properties/content_fields.h"

namespace content {

// Tabs by index, one per kind digit; 0 and 5 are empty.
enum Tab { TabNone = 0, TabText = 1, TabTable = 2, TabPicture = 3, TabTime = 4, TabEmpty = 5,
           TabCharacter = 6, TabNumeric = 7, TabLabel = 8, TabBorder = 9 };

// Where the property grid shows the new content text after a confirmation.
struct ContentShown {
  int row = 0;  // grid row (1-based), 0 for none
  QByteArray text;
};

// Fills the lock box and the fields of the material's tab. Returns the tab to
// show, or -1 (fields untouched) when the kind digit names no tab.
int fill(const Tobj& material, ContentFields& fields);

// The option table for an option-count index, from the entries stored in `code`.
QList<OptionRow> optionRows(const QByteArray& code, int countIndex);

// The option table after the option count changes to countIndex: the rows
// shown so far that still fit, then the entries stored in `code` past them.
QList<OptionRow> changedOptionCount(const QList<OptionRow>& shown, const QByteArray& code,
                                   int countIndex);

// Writes the lock and the fields of `tab` back into the material.
ContentShown confirm(Tobj& material, const ContentFields& fields, int tab);

// The stored column and row lists of a table.
QByteArray columnList(const QByteArray& text);
QByteArray rowList(const QByteArray& text);

}  // namespace content
