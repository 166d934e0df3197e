"""The dispatch table. A service is found by the last segment of the path, with or without ".asmx"."""

from . import cte_status, mdfe_events, mdfe_queries, mdfe_reception, mdfe_status

MODULES = (cte_status, mdfe_status, mdfe_reception, mdfe_queries, mdfe_events)
SERVICES = {service.name: service for module in MODULES for service in module.SERVICES}
