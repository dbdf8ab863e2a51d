#pragma once

namespace gr {
class TypeRegistry;
// Canvases, rectangles, texts, images and buttons; the script's way to find
// buttons by name; the "ui" section of the run report.
void registerUiComponents(TypeRegistry& registry);
}  // namespace gr
