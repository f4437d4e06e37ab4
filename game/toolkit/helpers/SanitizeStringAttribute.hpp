#pragma once

namespace game {

// The case a designer-given text is kept in.
enum class Formatation { AllLower = 0, AllUpper = 1, TitleCase = 2 };

// Marks a text field of a data asset with the case its editor tooling keeps it in (gun and perk
// titles all upper case, activator keys all lower case). The game itself reads the text as
// written.
struct SanitizeStringAttribute {
  Formatation formatation = Formatation::AllLower;
};

}  // namespace game
