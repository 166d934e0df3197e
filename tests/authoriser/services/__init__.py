"""The dispatch table. A service is found by the last segment of the path, with or without ".asmx"."""

from . import cte_documents, cte_events, cte_other, cte_status

SERVICES = {service.name: service for module in (cte_status, cte_documents, cte_events, cte_other)
            for service in module.SERVICES}
