/*
 * Declares every OpenGL entry point, extension ones included, and wraps each entry point listed
 * below in a function-like macro that first calls NoteGlCall with its name and then calls the real
 * function. The comma operator sequences the note before the arguments are evaluated, and the
 * whole expression takes the real function's value and type, so calls that return something still
 * work inside expressions. Each macro expands its arguments exactly once. A name used without
 * parentheses, for example to take its address, is not a macro call and is not noted.
 */
#pragma once
// OpenGL with the prototypes of every entry point (libOpenGL exports them all).
// Every entry point the backend calls goes through a counting layer: while a
// trace runs, each call is noted by name, so tests can see which calls a
// device operation makes (for instance, none for state that did not change).

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>

#include "platform/d3d7/GlTrace.h"

// Each macro names the real entry point inside its own expansion, which the
// preprocessor leaves alone.
#define glActiveTexture(...) \
    (::Platform::D3D7Impl::NoteGlCall("glActiveTexture"), ::glActiveTexture(__VA_ARGS__))
// Framebuffer objects, blits included, are core from 3.0; below that they need
// GL_ARB_framebuffer_object, which ReadGlLimits requires.
#define glBindFramebuffer(...) \
    (::Platform::D3D7Impl::NoteGlCall("glBindFramebuffer"), ::glBindFramebuffer(__VA_ARGS__))
#define glBindRenderbuffer(...) \
    (::Platform::D3D7Impl::NoteGlCall("glBindRenderbuffer"), ::glBindRenderbuffer(__VA_ARGS__))
// Sampler objects need 3.3 or GL_ARB_sampler_objects; GlPipeline::Initialize makes one per texture
// unit, binds it for good, and Release deletes them.
#define glBindSampler(...) \
    (::Platform::D3D7Impl::NoteGlCall("glBindSampler"), ::glBindSampler(__VA_ARGS__))
#define glBindTexture(...) \
    (::Platform::D3D7Impl::NoteGlCall("glBindTexture"), ::glBindTexture(__VA_ARGS__))
#define glBlendFunc(...) \
    (::Platform::D3D7Impl::NoteGlCall("glBlendFunc"), ::glBlendFunc(__VA_ARGS__))
#define glBlitFramebuffer(...) \
    (::Platform::D3D7Impl::NoteGlCall("glBlitFramebuffer"), ::glBlitFramebuffer(__VA_ARGS__))
#define glCheckFramebufferStatus(...)                              \
    (::Platform::D3D7Impl::NoteGlCall("glCheckFramebufferStatus"), \
     ::glCheckFramebufferStatus(__VA_ARGS__))
#define glClear(...) (::Platform::D3D7Impl::NoteGlCall("glClear"), ::glClear(__VA_ARGS__))
#define glClearColor(...) \
    (::Platform::D3D7Impl::NoteGlCall("glClearColor"), ::glClearColor(__VA_ARGS__))
#define glClearDepth(...) \
    (::Platform::D3D7Impl::NoteGlCall("glClearDepth"), ::glClearDepth(__VA_ARGS__))
#define glClearStencil(...) \
    (::Platform::D3D7Impl::NoteGlCall("glClearStencil"), ::glClearStencil(__VA_ARGS__))
#define glClientActiveTexture(...)                              \
    (::Platform::D3D7Impl::NoteGlCall("glClientActiveTexture"), \
     ::glClientActiveTexture(__VA_ARGS__))
// Needs 4.5 or GL_ARB_clip_control; the pipeline calls it once, in Initialize, to give clip space
// Direct3D's depth range.
#define glClipControl(...) \
    (::Platform::D3D7Impl::NoteGlCall("glClipControl"), ::glClipControl(__VA_ARGS__))
#define glColor4f(...) (::Platform::D3D7Impl::NoteGlCall("glColor4f"), ::glColor4f(__VA_ARGS__))
#define glColorMaterial(...) \
    (::Platform::D3D7Impl::NoteGlCall("glColorMaterial"), ::glColorMaterial(__VA_ARGS__))
// SetArrays passes GL_BGRA as the size, which needs 3.2 or GL_ARB_vertex_array_bgra.
#define glColorPointer(...) \
    (::Platform::D3D7Impl::NoteGlCall("glColorPointer"), ::glColorPointer(__VA_ARGS__))
#define glCompressedTexImage2D(...)                              \
    (::Platform::D3D7Impl::NoteGlCall("glCompressedTexImage2D"), \
     ::glCompressedTexImage2D(__VA_ARGS__))
#define glCullFace(...) (::Platform::D3D7Impl::NoteGlCall("glCullFace"), ::glCullFace(__VA_ARGS__))
#define glDeleteFramebuffers(...) \
    (::Platform::D3D7Impl::NoteGlCall("glDeleteFramebuffers"), ::glDeleteFramebuffers(__VA_ARGS__))
#define glDeleteRenderbuffers(...)                              \
    (::Platform::D3D7Impl::NoteGlCall("glDeleteRenderbuffers"), \
     ::glDeleteRenderbuffers(__VA_ARGS__))
#define glDeleteSamplers(...) \
    (::Platform::D3D7Impl::NoteGlCall("glDeleteSamplers"), ::glDeleteSamplers(__VA_ARGS__))
#define glDeleteTextures(...) \
    (::Platform::D3D7Impl::NoteGlCall("glDeleteTextures"), ::glDeleteTextures(__VA_ARGS__))
#define glDepthFunc(...) \
    (::Platform::D3D7Impl::NoteGlCall("glDepthFunc"), ::glDepthFunc(__VA_ARGS__))
#define glDepthMask(...) \
    (::Platform::D3D7Impl::NoteGlCall("glDepthMask"), ::glDepthMask(__VA_ARGS__))
#define glDepthRange(...) \
    (::Platform::D3D7Impl::NoteGlCall("glDepthRange"), ::glDepthRange(__VA_ARGS__))
#define glDisable(...) (::Platform::D3D7Impl::NoteGlCall("glDisable"), ::glDisable(__VA_ARGS__))
#define glDisableClientState(...) \
    (::Platform::D3D7Impl::NoteGlCall("glDisableClientState"), ::glDisableClientState(__VA_ARGS__))
#define glDrawRangeElements(...) \
    (::Platform::D3D7Impl::NoteGlCall("glDrawRangeElements"), ::glDrawRangeElements(__VA_ARGS__))
#define glEnable(...) (::Platform::D3D7Impl::NoteGlCall("glEnable"), ::glEnable(__VA_ARGS__))
#define glEnableClientState(...) \
    (::Platform::D3D7Impl::NoteGlCall("glEnableClientState"), ::glEnableClientState(__VA_ARGS__))
// With no arguments __VA_ARGS__ is empty, and the call becomes ::glFinish().
#define glFinish(...) (::Platform::D3D7Impl::NoteGlCall("glFinish"), ::glFinish(__VA_ARGS__))
#define glFramebufferRenderbuffer(...)                              \
    (::Platform::D3D7Impl::NoteGlCall("glFramebufferRenderbuffer"), \
     ::glFramebufferRenderbuffer(__VA_ARGS__))
#define glFrontFace(...) \
    (::Platform::D3D7Impl::NoteGlCall("glFrontFace"), ::glFrontFace(__VA_ARGS__))
#define glGenFramebuffers(...) \
    (::Platform::D3D7Impl::NoteGlCall("glGenFramebuffers"), ::glGenFramebuffers(__VA_ARGS__))
#define glGenRenderbuffers(...) \
    (::Platform::D3D7Impl::NoteGlCall("glGenRenderbuffers"), ::glGenRenderbuffers(__VA_ARGS__))
#define glGenSamplers(...) \
    (::Platform::D3D7Impl::NoteGlCall("glGenSamplers"), ::glGenSamplers(__VA_ARGS__))
#define glGenTextures(...) \
    (::Platform::D3D7Impl::NoteGlCall("glGenTextures"), ::glGenTextures(__VA_ARGS__))
// Noted like every other call, so the error check that ends ReadGlLimits shows up in a trace of
// context creation.
#define glGetError(...) (::Platform::D3D7Impl::NoteGlCall("glGetError"), ::glGetError(__VA_ARGS__))
#define glGetFloatv(...) \
    (::Platform::D3D7Impl::NoteGlCall("glGetFloatv"), ::glGetFloatv(__VA_ARGS__))
#define glGetIntegerv(...) \
    (::Platform::D3D7Impl::NoteGlCall("glGetIntegerv"), ::glGetIntegerv(__VA_ARGS__))
// HasExtension calls this once for each name it looks for, so reading the limits notes several
// glGetString calls besides the version query.
#define glGetString(...) \
    (::Platform::D3D7Impl::NoteGlCall("glGetString"), ::glGetString(__VA_ARGS__))
#define glLightModelfv(...) \
    (::Platform::D3D7Impl::NoteGlCall("glLightModelfv"), ::glLightModelfv(__VA_ARGS__))
#define glLightModeli(...) \
    (::Platform::D3D7Impl::NoteGlCall("glLightModeli"), ::glLightModeli(__VA_ARGS__))
#define glLightf(...) (::Platform::D3D7Impl::NoteGlCall("glLightf"), ::glLightf(__VA_ARGS__))
#define glLightfv(...) (::Platform::D3D7Impl::NoteGlCall("glLightfv"), ::glLightfv(__VA_ARGS__))
// GlPipeline calls this and glMultMatrixf directly, not through its cache. It does so when the
// recorded view or world matrix has changed, and, for this one alone, when lights are sent under
// the view.
#define glLoadMatrixf(...) \
    (::Platform::D3D7Impl::NoteGlCall("glLoadMatrixf"), ::glLoadMatrixf(__VA_ARGS__))
#define glMaterialf(...) \
    (::Platform::D3D7Impl::NoteGlCall("glMaterialf"), ::glMaterialf(__VA_ARGS__))
#define glMaterialfv(...) \
    (::Platform::D3D7Impl::NoteGlCall("glMaterialfv"), ::glMaterialfv(__VA_ARGS__))
#define glMatrixMode(...) \
    (::Platform::D3D7Impl::NoteGlCall("glMatrixMode"), ::glMatrixMode(__VA_ARGS__))
#define glMultMatrixf(...) \
    (::Platform::D3D7Impl::NoteGlCall("glMultMatrixf"), ::glMultMatrixf(__VA_ARGS__))
#define glNormalPointer(...) \
    (::Platform::D3D7Impl::NoteGlCall("glNormalPointer"), ::glNormalPointer(__VA_ARGS__))
#define glPixelStorei(...) \
    (::Platform::D3D7Impl::NoteGlCall("glPixelStorei"), ::glPixelStorei(__VA_ARGS__))
#define glReadBuffer(...) \
    (::Platform::D3D7Impl::NoteGlCall("glReadBuffer"), ::glReadBuffer(__VA_ARGS__))
#define glReadPixels(...) \
    (::Platform::D3D7Impl::NoteGlCall("glReadPixels"), ::glReadPixels(__VA_ARGS__))
#define glRenderbufferStorage(...)                              \
    (::Platform::D3D7Impl::NoteGlCall("glRenderbufferStorage"), \
     ::glRenderbufferStorage(__VA_ARGS__))
// Carries only the anisotropy, which is sent when the context reports more than 1 and the value
// has changed.
#define glSamplerParameterf(...) \
    (::Platform::D3D7Impl::NoteGlCall("glSamplerParameterf"), ::glSamplerParameterf(__VA_ARGS__))
#define glSamplerParameteri(...) \
    (::Platform::D3D7Impl::NoteGlCall("glSamplerParameteri"), ::glSamplerParameteri(__VA_ARGS__))
#define glScissor(...) (::Platform::D3D7Impl::NoteGlCall("glScissor"), ::glScissor(__VA_ARGS__))
#define glShadeModel(...) \
    (::Platform::D3D7Impl::NoteGlCall("glShadeModel"), ::glShadeModel(__VA_ARGS__))
#define glStencilFunc(...) \
    (::Platform::D3D7Impl::NoteGlCall("glStencilFunc"), ::glStencilFunc(__VA_ARGS__))
#define glStencilMask(...) \
    (::Platform::D3D7Impl::NoteGlCall("glStencilMask"), ::glStencilMask(__VA_ARGS__))
#define glStencilOp(...) \
    (::Platform::D3D7Impl::NoteGlCall("glStencilOp"), ::glStencilOp(__VA_ARGS__))
// One coordinate pointer is set for each textured unit, all of them at the same offset.
#define glTexCoordPointer(...) \
    (::Platform::D3D7Impl::NoteGlCall("glTexCoordPointer"), ::glTexCoordPointer(__VA_ARGS__))
#define glTexEnvi(...) (::Platform::D3D7Impl::NoteGlCall("glTexEnvi"), ::glTexEnvi(__VA_ARGS__))
#define glTexImage2D(...) \
    (::Platform::D3D7Impl::NoteGlCall("glTexImage2D"), ::glTexImage2D(__VA_ARGS__))
#define glTexParameteri(...) \
    (::Platform::D3D7Impl::NoteGlCall("glTexParameteri"), ::glTexParameteri(__VA_ARGS__))
// SetArrays calls this only when the vertex pointer, format, lighting or textured units differ
// from the last arrays set, so repeated draws from one buffer note none.
#define glVertexPointer(...) \
    (::Platform::D3D7Impl::NoteGlCall("glVertexPointer"), ::glVertexPointer(__VA_ARGS__))
#define glViewport(...) (::Platform::D3D7Impl::NoteGlCall("glViewport"), ::glViewport(__VA_ARGS__))
