// A GSSAPI library of our own for the NTLM tests: every name, credential,
// context and buffer it hands out is counted until it is released, and any
// one step can be made to fail.
#include <gssapi/gssapi.h>

#include <cstdlib>
#include <cstring>

namespace {
int g_nNames = 0, g_nCreds = 0, g_nContexts = 0, g_nBuffers = 0;
int g_nFailStep = 0;  // 1 import user, 2 import target, 3 acquire, 4 first token, 5 second token
int g_nStep = 0;

bool Fails() { return ++g_nStep == g_nFailStep; }
}  // namespace

extern "C" {

__attribute__((visibility("default"))) void counting_gss_reset(int nFailStep) {
  g_nFailStep = nFailStep;
  g_nStep = 0;
}
// Names, credentials, contexts and buffers not released.
__attribute__((visibility("default"))) void counting_gss_live(int* pOut) {
  pOut[0] = g_nNames, pOut[1] = g_nCreds, pOut[2] = g_nContexts, pOut[3] = g_nBuffers;
}

__attribute__((visibility("default"))) OM_uint32 gss_import_name(OM_uint32* pMinor, gss_buffer_t, gss_OID, gss_name_t* pName) {
  *pMinor = 0;
  if (Fails()) return GSS_S_FAILURE;
  *pName = reinterpret_cast<gss_name_t>(std::malloc(8));
  ++g_nNames;
  return GSS_S_COMPLETE;
}
__attribute__((visibility("default"))) OM_uint32 gss_release_name(OM_uint32* pMinor, gss_name_t* pName) {
  *pMinor = 0;
  if (*pName != GSS_C_NO_NAME) --g_nNames;
  std::free(*pName);
  *pName = GSS_C_NO_NAME;
  return GSS_S_COMPLETE;
}
__attribute__((visibility("default"))) OM_uint32 gss_acquire_cred_with_password(OM_uint32* pMinor, gss_name_t, gss_buffer_t,
                                                                             OM_uint32, gss_OID_set, gss_cred_usage_t,
                                                                             gss_cred_id_t* pCred, gss_OID_set*,
                                                                             OM_uint32*) {
  *pMinor = 0;
  if (Fails()) return GSS_S_FAILURE;
  *pCred = reinterpret_cast<gss_cred_id_t>(std::malloc(8));
  ++g_nCreds;
  return GSS_S_COMPLETE;
}
__attribute__((visibility("default"))) OM_uint32 gss_release_cred(OM_uint32* pMinor, gss_cred_id_t* pCred) {
  *pMinor = 0;
  if (*pCred != GSS_C_NO_CREDENTIAL) --g_nCreds;
  std::free(*pCred);
  *pCred = GSS_C_NO_CREDENTIAL;
  return GSS_S_COMPLETE;
}
__attribute__((visibility("default"))) OM_uint32 gss_init_sec_context(OM_uint32* pMinor, gss_cred_id_t, gss_ctx_id_t* pContext,
                                                                   gss_name_t, gss_OID, OM_uint32, OM_uint32,
                                                                   gss_channel_bindings_t, gss_buffer_t, gss_OID*,
                                                                   gss_buffer_t pOut, OM_uint32*, OM_uint32*) {
  *pMinor = 0;
  if (*pContext == GSS_C_NO_CONTEXT) {
    *pContext = reinterpret_cast<gss_ctx_id_t>(std::malloc(8));
    ++g_nContexts;
  }
  // Even a failing step may hand out a buffer the caller must release.
  pOut->length = 12;
  pOut->value = std::malloc(12);
  std::memcpy(pOut->value, "NTLMSSP\0\1\0\0\0", 12);
  ++g_nBuffers;
  return Fails() ? GSS_S_FAILURE : GSS_S_CONTINUE_NEEDED;
}
__attribute__((visibility("default"))) OM_uint32 gss_delete_sec_context(OM_uint32* pMinor, gss_ctx_id_t* pContext, gss_buffer_t) {
  *pMinor = 0;
  if (*pContext != GSS_C_NO_CONTEXT) --g_nContexts;
  std::free(*pContext);
  *pContext = GSS_C_NO_CONTEXT;
  return GSS_S_COMPLETE;
}
__attribute__((visibility("default"))) OM_uint32 gss_release_buffer(OM_uint32* pMinor, gss_buffer_t pBuffer) {
  *pMinor = 0;
  if (pBuffer->value != nullptr) --g_nBuffers;
  std::free(pBuffer->value);
  pBuffer->value = nullptr;
  pBuffer->length = 0;
  return GSS_S_COMPLETE;
}

}  // extern "C"
