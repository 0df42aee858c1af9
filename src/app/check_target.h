#pragma once
// Taking the operator to what a finding of the design check is about.
#include "app/design_check.h"

class Editor;

// Selects the finding's material as a click on its tree node does (its page
// becomes the current page), or, for an empty page, that page's node.
// False when the project no longer holds it.
bool goToFinding(Editor& editor, const Finding& finding);
