#pragma once

// What the language state knows of a localiser. Every object that keeps a window translated
// registers itself in Instances (vessa/LangState.h) through this interface: TVessa for the
// framework's forms, and any other kind of window a localiser is written for. SetLanguage
// translates them all in the order they registered.

namespace vessa {

class TvLocaliser {
 public:
  // Translates the localiser's window into the current language.
  virtual void Translate() = 0;
  // Frees the localiser at the module's shut-down. Freeing it must take it out of Instances
  // (UnregisterInstance), as its destructor does.
  virtual void FreeLocaliser() = 0;

 protected:
  TvLocaliser() = default;
  TvLocaliser(const TvLocaliser&) = default;
  TvLocaliser& operator=(const TvLocaliser&) = default;
  // The registry never deletes through this interface: each localiser belongs to its window.
  ~TvLocaliser() = default;
};

}  // namespace vessa
