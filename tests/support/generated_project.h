#pragma once
// Project files made up from a seed, for the tests that compare ways of
// loading and drawing and for the benchmarks: many pages, many materials.
#include <QByteArray>
#include <QList>
#include <QStringList>

struct ProjectRecipe {
  int width = 512, height = 256;
  int colourType = 1;
  int zoom = 1;
  int pages = 9;
  int perPage = 100;
  // Texts only, or every kind: tables, pictures, time fields, variables
  // (at most 90 of each variable kind), dynamic borders.
  bool everyKind = false;
  // Picture file names to choose from; a name that is not in the picture
  // folder makes a picture that draws nothing.
  QStringList pictures;
  unsigned seed = 1;
};

// The lines of the project file (GBK bytes, without line ends).
QList<QByteArray> generateProject(const ProjectRecipe& recipe);
