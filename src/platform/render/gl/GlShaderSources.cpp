#include "platform/render/gl/GlShaderSources.h"

namespace gr {

// Shader bodies. Lighting is flat: every vertex carries its triangle's normal,
// so the light is worked out per vertex and is the same over the triangle —
// the low-poly look, and almost nothing left to do per pixel.

const char* GlShaderSources::meshVertex() {
    return R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aNormal;   // the triangle's normal
layout(location = 4) in vec4 iM0;
layout(location = 5) in vec4 iM1;
layout(location = 6) in vec4 iM2;
layout(location = 7) in vec4 iM3;
uniform mat4 uViewProj;
uniform vec3 uCamPos;
uniform vec3 uCamFwd;
uniform vec4 uMainST;
uniform vec4 uColor;
#ifdef LIT
uniform vec3 uLightDir;     // the way the light travels
uniform vec3 uLightColor;   // colour times intensity
uniform vec3 uAmbient;
#endif
#ifdef MULTI
uniform vec4 uSubST;
out vec2 vUv2;
#endif
// Colour and light are one per triangle (flat shading; the corners carry the triangle's
// mean colour): nothing to interpolate, which a software rasteriser feels.
flat out vec4 vShade;
#ifdef SPECULAR
flat out vec3 vNormal;
out vec3 vRel;
#endif
#if defined(TEXTURED) || defined(MULTI)
out vec2 vUv;
#endif
void main() {
    mat4 model = mat4(iM0, iM1, iM2, iM3);
    vec4 w = model * vec4(aPos, 1.0);
    vec3 rel = w.xyz - uCamPos;   // small numbers far down the road
#if defined(TEXTURED) || defined(MULTI)
    vUv = aUv * uMainST.xy + uMainST.zw;
#endif
#if defined(LIT)
    // Normals go through the cofactor matrix (the inverse transpose up to scale), so stretched boxes light right.
    mat3 m = mat3(model);
    vec3 n = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1])) * aNormal;
    n = normalize(n) * sign(dot(m[0], cross(m[1], m[2])));
    vec3 light = uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0);
    vec4 tint = uColor * aColor;
    vShade = vec4(tint.rgb * light, tint.a);
#ifdef SPECULAR
    vNormal = n;
    vRel = rel;
#endif
#elif defined(MULTI)
    vUv2 = aUv * uSubST.xy + uSubST.zw;
    vShade = aColor;
#else
    vShade = uColor * aColor;
#endif
    gl_Position = uViewProj * w;
}
)";
}

const char* GlShaderSources::meshFragment() {
    return R"(
#if defined(TEXTURED) || defined(MULTI)
in vec2 vUv;
#endif
flat in vec4 vShade;
#ifdef LIT
uniform vec4 uEmission;
#endif
#ifdef SPECULAR
flat in vec3 vNormal;
in vec3 vRel;
uniform vec4 uSpecColor;
uniform float uShininess;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
#endif
uniform sampler2D uMainTex;
#ifdef MULTI
in vec2 vUv2;
uniform sampler2D uSubTex;
uniform vec4 uColor;
uniform vec4 uSubColor;
#endif
uniform vec4 uFog;       // start, end, 1 / (end - start), density
uniform vec3 uFogColor;
out vec4 fragColor;
// Fog is only used with perspective cameras, where 1 / gl_FragCoord.w is the view depth:
// no varying to interpolate for it.
vec3 applyFog(vec3 c) {
#if defined(FOG_LINEAR)
    return mix(uFogColor, c, clamp((uFog.y - 1.0 / gl_FragCoord.w) * uFog.z, 0.0, 1.0));
#elif defined(FOG_EXP)
    return mix(uFogColor, c, exp(-uFog.w / gl_FragCoord.w));
#elif defined(FOG_EXP2)
    float d = uFog.w / gl_FragCoord.w;
    return mix(uFogColor, c, exp(-d * d));
#else
    return c;
#endif
}
void main() {
#if defined(MULTI)
    // The incoming picture grows with the alpha of _SubColor, tinted by _SubColor; the outgoing one is
    // tinted by _Color. Opacity is the pictures' own: cross-fades drive _Color's alpha outside [0, 1]
    // (an opaque object's tint-free fade starts it at -0.5), so it cannot weigh the picture.
    vec4 a = texture(uMainTex, vUv) * vec4(uColor.rgb, 1.0);
    vec4 b = texture(uSubTex, vUv2) * vec4(uSubColor.rgb, 1.0);
    vec4 c = mix(a, b, clamp(uSubColor.a, 0.0, 1.0)) * vShade;
#elif defined(TEXTURED)
    vec4 c = texture(uMainTex, vUv) * vShade;
#else
    vec4 c = vShade;
#endif
    vec3 rgb = c.rgb;
#ifdef LIT
    rgb += uEmission.rgb;
#ifdef SPECULAR
    vec3 h = normalize(-uLightDir - normalize(vRel));
    if (dot(vNormal, -uLightDir) > 0.0) rgb += uSpecColor.rgb * uLightColor * pow(max(dot(vNormal, h), 0.0), max(uShininess * 128.0, 1.0));
#endif
#endif
    fragColor = vec4(applyFog(rgb), clamp(c.a, 0.0, 1.0));
}
)";
}

const char* GlShaderSources::spriteVertex() {
    return R"(
layout(location = 0) in vec2 aCorner;   // -0.5 .. 0.5
layout(location = 1) in vec4 iPosSize;  // world position, size
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
uniform vec4 uColor;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec3 w = iPosSize.xyz + (uCamRight * aCorner.x + uCamUp * aCorner.y) * iPosSize.w;
    vUv = aCorner + 0.5;
    vColor = iColor * uColor;
    gl_Position = uViewProj * vec4(w, 1.0);
}
)";
}

const char* GlShaderSources::spriteFragment() {
    return R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
out vec4 fragColor;
void main() {
    vec4 c = texture(uMainTex, vUv) * vColor;
    fragColor = vec4(c.rgb, clamp(c.a, 0.0, 1.0));
}
)";
}

// The sky is a sphere around the camera drawn at the far plane, after the opaque
// meshes, so only what they leave uncovered is shaded. Its picture coordinates
// come from the direction of each vertex.
// The sky is a sphere around the camera drawn at the far plane, after the opaque
// meshes, so only what they leave uncovered is shaded. Its colours are baked into
// the vertices from the sky material (a picture or a gradient), so a pixel costs
// no texture lookup: a software rasteriser pays dearly for those.
const char* GlShaderSources::skyVertex() {
    return R"(
layout(location = 0) in vec3 aDir;      // unit direction
layout(location = 1) in vec3 aColor;
uniform mat4 uViewRotProj;              // view without the camera's position, then projection
out vec3 vColor;
void main() {
    vColor = aColor;
    vec4 p = uViewRotProj * vec4(aDir, 1.0);
    gl_Position = p.xyww;   // at the far plane
}
)";
}

const char* GlShaderSources::skyFragment() {
    return R"(
in vec3 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor, 1.0);
}
)";
}

const char* GlShaderSources::screenVertex() {
    return R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";
}

const char* GlShaderSources::screenFragment() {
    return R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    fragColor = texture(uTex, vUv) * vColor;
}
)";
}

const char* GlShaderSources::screenPlainFragment() {
    return R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";
}

// Nothing but the lookup: a software rasteriser recognises such a shader as a blit and copies rows
// (or stretches them) without running a shader per pixel.
const char* GlShaderSources::screenCopyFragment() {
    return R"(
in vec2 vUv;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    fragColor = texture(uTex, vUv);
}
)";
}

}  // namespace gr
