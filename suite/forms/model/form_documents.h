#pragma once
// How the documents page lists forms: every form, opening /forms/{id}; deleting one there
// deletes the form (its responses stay).
#include "suite/frame/model/library/document_list.h"

namespace forms {

class FormsStore;

frame::DocumentSource formsDocumentSource(FormsStore &store);
// The id the Forms tile opens: the first form, or a new one when there is none.
QString firstFormOrNew(FormsStore &store);

} // namespace forms
