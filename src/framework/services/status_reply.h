// Taking an authoriser's service-status reply into the fields of a family's status call.
#pragma once

#include <cstdint>

#include "foundation/messages/service_status.h"
#include "framework/config/web_service_settings.h"

namespace tarvo {

// Copies the reply into the call's fields of the same names (TMed from tMed); Msg becomes the reason and the remark
// on two lines. With AjustaAguardaConsultaRet the mean time, in seconds, becomes the wait before a receipt query.
template <class Call>
void TakeStatusReply(const TRetConsStatServ& reply, Call& call, TWebServicesConf& settings) {
  call.versao = reply.versao;
  call.tpAmb = reply.tpAmb;
  call.verAplic = reply.verAplic;
  call.cStat = reply.cStat;
  call.xMotivo = reply.xMotivo;
  call.cUF = reply.cUF;
  call.dhRecbto = reply.dhRecbto;
  call.TMed = reply.tMed;
  call.dhRetorno = reply.dhRetorno;
  call.xObs = reply.xObs;
  call.Msg = call.xMotivo + "\r\n" + call.xObs;
  if (settings.AjustaAguardaConsultaRet) settings.AguardarConsultaRet = static_cast<std::uint32_t>(call.TMed) * 1000;
}

}  // namespace tarvo
