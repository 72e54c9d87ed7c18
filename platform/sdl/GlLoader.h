// The OpenGL entry points the renderer uses, loaded through a getter
// (SDL_GL_GetProcAddress on the desktop, the browser's loader later), so the
// renderer needs neither SDL nor a system GL header with prototypes.
#pragma once

#include <string>

#include <GL/glcorearb.h>

namespace mk::gl {

/// Returns the address of a GL function by name, or null.
using ProcGetter = void* (*)(const char*);

// type, member, GL name
#define MK_GL_FUNCTIONS(X)                                                   \
  X(PFNGLCLEARPROC, Clear, glClear)                                          \
  X(PFNGLCLEARCOLORPROC, ClearColor, glClearColor)                           \
  X(PFNGLVIEWPORTPROC, Viewport, glViewport)                                 \
  X(PFNGLSCISSORPROC, Scissor, glScissor)                                    \
  X(PFNGLENABLEPROC, Enable, glEnable)                                       \
  X(PFNGLDISABLEPROC, Disable, glDisable)                                    \
  X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate, glBlendFuncSeparate)      \
  X(PFNGLDEPTHMASKPROC, DepthMask, glDepthMask)                              \
  X(PFNGLDEPTHFUNCPROC, DepthFunc, glDepthFunc)                              \
  X(PFNGLCULLFACEPROC, CullFace, glCullFace)                                 \
  X(PFNGLFRONTFACEPROC, FrontFace, glFrontFace)                              \
  X(PFNGLCOLORMASKPROC, ColorMask, glColorMask)                              \
  X(PFNGLGETERRORPROC, GetError, glGetError)                                 \
  X(PFNGLGETINTEGERVPROC, GetIntegerv, glGetIntegerv)                        \
  X(PFNGLGETSTRINGPROC, GetString, glGetString)                              \
  X(PFNGLREADPIXELSPROC, ReadPixels, glReadPixels)                           \
  X(PFNGLPIXELSTOREIPROC, PixelStorei, glPixelStorei)                        \
  X(PFNGLFINISHPROC, Finish, glFinish)                                       \
  X(PFNGLFLUSHPROC, Flush, glFlush)                                          \
  X(PFNGLGENTEXTURESPROC, GenTextures, glGenTextures)                        \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures, glDeleteTextures)               \
  X(PFNGLBINDTEXTUREPROC, BindTexture, glBindTexture)                        \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D, glTexImage2D)                           \
  X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D, glTexSubImage2D)                  \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri, glTexParameteri)                  \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture, glActiveTexture)                  \
  X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap, glGenerateMipmap)               \
  X(PFNGLGENBUFFERSPROC, GenBuffers, glGenBuffers)                           \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers, glDeleteBuffers)                  \
  X(PFNGLBINDBUFFERPROC, BindBuffer, glBindBuffer)                           \
  X(PFNGLBUFFERDATAPROC, BufferData, glBufferData)                           \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays, glGenVertexArrays)            \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays, glDeleteVertexArrays)   \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray, glBindVertexArray)            \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray, glEnableVertexAttribArray) \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer, glVertexAttribPointer) \
  X(PFNGLCREATESHADERPROC, CreateShader, glCreateShader)                     \
  X(PFNGLSHADERSOURCEPROC, ShaderSource, glShaderSource)                     \
  X(PFNGLCOMPILESHADERPROC, CompileShader, glCompileShader)                  \
  X(PFNGLGETSHADERIVPROC, GetShaderiv, glGetShaderiv)                        \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog, glGetShaderInfoLog)         \
  X(PFNGLDELETESHADERPROC, DeleteShader, glDeleteShader)                     \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram, glCreateProgram)                  \
  X(PFNGLATTACHSHADERPROC, AttachShader, glAttachShader)                     \
  X(PFNGLLINKPROGRAMPROC, LinkProgram, glLinkProgram)                        \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv, glGetProgramiv)                     \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog, glGetProgramInfoLog)      \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram, glDeleteProgram)                  \
  X(PFNGLUSEPROGRAMPROC, UseProgram, glUseProgram)                           \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation, glGetUniformLocation)   \
  X(PFNGLUNIFORM1IPROC, Uniform1i, glUniform1i)                              \
  X(PFNGLUNIFORM1FPROC, Uniform1f, glUniform1f)                              \
  X(PFNGLUNIFORM2FPROC, Uniform2f, glUniform2f)                              \
  X(PFNGLUNIFORM3FPROC, Uniform3f, glUniform3f)                              \
  X(PFNGLUNIFORM4FPROC, Uniform4f, glUniform4f)                              \
  X(PFNGLUNIFORM4FVPROC, Uniform4fv, glUniform4fv)                           \
  X(PFNGLUNIFORM3FVPROC, Uniform3fv, glUniform3fv)                           \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv, glUniformMatrix4fv)         \
  X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv, glUniformMatrix3fv)         \
  X(PFNGLDRAWELEMENTSPROC, DrawElements, glDrawElements)                     \
  X(PFNGLDRAWARRAYSPROC, DrawArrays, glDrawArrays)                           \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers, glGenFramebuffers)            \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers, glDeleteFramebuffers)   \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer, glBindFramebuffer)            \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D, glFramebufferTexture2D) \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer, glFramebufferRenderbuffer) \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus, glCheckFramebufferStatus) \
  X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers, glGenRenderbuffers)         \
  X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers, glDeleteRenderbuffers) \
  X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer, glBindRenderbuffer)         \
  X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage, glRenderbufferStorage) \
  X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer, glBlitFramebuffer)            \
  X(PFNGLREADBUFFERPROC, ReadBuffer, glReadBuffer)                           \
  X(PFNGLBUFFERSUBDATAPROC, BufferSubData, glBufferSubData)                  \
  X(PFNGLUNIFORM1FVPROC, Uniform1fv, glUniform1fv)

/// One table of GL entry points for one context.
struct Functions {
// Turns one row of the list into one member: X(PFNGLCLEARPROC, Clear, glClear) becomes
// `PFNGLCLEARPROC Clear = nullptr;`. The third column is not used here; Load turns it into the
// string it passes to the getter. The members drop the gl prefix, so a call through a table named
// `gl` reads gl.Clear(...), close to the plain C call.
#define MK_GL_MEMBER(type, member, name) type member = nullptr;
  // The same list declares the members here and fills them in Load, so a new entry point needs one
  // new row and nothing else, and a member cannot be declared without being loaded. Each row but
  // the last must end in a backslash, or the macro stops there. The pointers are null until Load
  // has run, and those it could not find stay null, so nothing may be called through the table
  // after Load returned false unless that pointer is tested first.
  MK_GL_FUNCTIONS(MK_GL_MEMBER)
#undef MK_GL_MEMBER
  /// Loads every entry point; false (with the missing names) when one is absent.
  bool Load(ProcGetter get, std::string* missing = nullptr);
};

}  // namespace mk::gl
