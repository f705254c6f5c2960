// The checks most entry fields share, by what they ask of the field; a descriptor lists them
// among its own (a lambda only for a check that is truly the register's own). Each one, when
// it fails, says `mensaje` and moves the focus to `foco` ("" stays), as every check does.
#pragma once

#include <string_view>

#include "descriptor_entrada.h"

namespace anexos::regla {

// Something typed: the field's trimmed text is not empty.
ReglaEntrada Requerido(std::string_view control, std::string_view mensaje, std::string_view foco = {});
// Something chosen (or typed, blanks included): the field's value is not empty.
ReglaEntrada Elegido(std::string_view control, std::string_view mensaje, std::string_view foco = {});
// The field's number (Val of its trimmed text) is not 0.
ReglaEntrada DistintoDeCero(std::string_view control, std::string_view mensaje, std::string_view foco = {});
// The field's number (Val of its trimmed text) is above 0.
ReglaEntrada MayorQueCero(std::string_view control, std::string_view mensaje, std::string_view foco = {});
// The field holds a valid RUC (its check digit).
ReglaEntrada RucValido(std::string_view control, std::string_view mensaje, std::string_view foco = {});
// The field's trimmed text is not the declarant's RUC.
ReglaEntrada DistintoDelDeclarante(std::string_view control, std::string_view mensaje, std::string_view foco = {});
// A date box with something typed: not its bare mask "__/__/____".
ReglaEntrada FechaRegistrada(std::string_view control, std::string_view mensaje, std::string_view foco = {});
// A date box typed to its end: no placeholder left.
ReglaEntrada FechaCompleta(std::string_view control, std::string_view mensaje, std::string_view foco = {});
// A date box that holds a real date.
ReglaEntrada FechaValida(std::string_view control, std::string_view mensaje, std::string_view foco = {});
// The field's date lies in the fiscal year (1 January to 31 December).
ReglaEntrada FechaEnRango(std::string_view control, std::string_view mensaje, std::string_view foco = {});

}  // namespace anexos::regla
