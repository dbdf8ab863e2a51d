#pragma once
// The renderer's shader bodies, without the version line: written for GLSL ES
// 3.00 and desktop GLSL 3.30 alike (GlProgram adds the first lines).

namespace gr {

// The shader bodies (without the version line). Mesh shaders take #defines:
// LIT, MULTI, TEXTURED, SPECULAR, FOG_LINEAR, FOG_EXP, FOG_EXP2.
struct GlShaderSources {
    static const char* meshVertex();
    static const char* meshFragment();
    static const char* spriteVertex();    // camera-facing particles and glows
    static const char* spriteFragment();
    static const char* skyVertex();
    static const char* skyFragment();
    static const char* screenVertex();    // UI and overlay, in pixels
    static const char* screenFragment();
    static const char* screenPlainFragment();  // plain colours: no texture
    static const char* screenCopyFragment();   // the picture alone: the 3D target shown over the window
};

}  // namespace gr
