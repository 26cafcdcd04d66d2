#pragma once

// The conditions that several games file with the same settings: the position sum hz.g (7-star,
// 5-digit, 5+2, 6+1, keno, 7-of-30, 5-of-15) and the largest and smallest number, span and sum
// tail (7-star, 5-digit and both 3-digit games). Each game's own catalogue files the rest.

namespace kelto::filter::modules {

// Files them. Call once at start-up, after the codecs; a second call is fatal.
void RegisterCatalogue();

}  // namespace kelto::filter::modules
