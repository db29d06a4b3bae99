#pragma once

#include <QString>

#include <memory>
#include <vector>

class TDocument;

// Untitled documents are told apart by a number, as desktop editors do:
// "Senza nome", "Senza nome 2", "Senza nome 3"... A document keeps its number
// while it stays untitled, so a tab never changes its caption on its own; a
// document that needs one takes the lowest number no other untitled document
// holds.
namespace UntitledNames {

// "Senza nome" for 1 (and 0), "Senza nome N" beyond.
QString Title(int number);

// Gives an untitled document a number of its own among the open documents
// when it has none yet, or shares its number with another untitled one.
void Number(TDocument& document, const std::vector<std::unique_ptr<TDocument>>& open);

// What names the document to the user: its file's path, or its title.
QString NameOf(const TDocument& document);

} // namespace UntitledNames
