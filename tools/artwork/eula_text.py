"""The words of the licence agreement: an introduction, then numbered sections."""

EULA_INTRO = [
    'This End User Licence Agreement (the "Agreement") is a legal agreement between you, either '
    'an individual or a single legal entity ("you"), and Zov Audio ("Zov Audio", "we" or "us") '
    'for the Quorvex Light audio plug-in. The term "Software" means the plug-in in every plug-in '
    'format supplied, the installer that delivers it, its presets, sample content, documentation '
    'and any updates or fixes that Zov Audio may supply for it.',

    'By clicking "I Agree", installing, copying or otherwise using the Software you confirm that '
    'you have read this Agreement, that you understand it and that you accept its terms. If you '
    'do not accept them, do not install or use the Software and cancel the installation now.',
]

EULA_SECTIONS = [
    ("1. Grant of licence", [
        'Subject to your continued compliance with this Agreement, Zov Audio grants you a '
        'personal, non-exclusive, non-transferable and worldwide licence to install and use the '
        'Software for the purpose of creating, editing, mixing, performing and producing audio '
        'material, for both private and commercial purposes.',

        'You may install the Software on any number of computers that you own or control, '
        'provided that the Software is used by you or by persons working directly for you. You '
        'may make a reasonable number of backup copies of the installer, provided that each '
        'copy keeps all copyright and licence notices intact.',
    ]),
    ("2. Open-source components", [
        'The installer that delivers the Software is free software released under the GNU '
        'General Public License, version 3 (GPL-3.0), and it may contain further components '
        'released under other open-source licences. Where a component of the Software is '
        'distributed under the GPL-3.0 or any other open-source licence, your rights to that '
        'component are governed exclusively by that licence. Nothing in this Agreement limits, '
        'restricts or adds conditions to the rights that such a licence grants you, and if any '
        'term of this Agreement conflicts with such a licence, the open-source licence prevails '
        'for that component. The corresponding source code is available as described in the '
        'notices that accompany those components.',
    ]),
    ("3. Restrictions", [
        'Except where permitted by section 2 or by applicable law that cannot be excluded by '
        'contract, you may not: (a) sell, rent, lease, lend or sublicense the Software or any part '
        'of it as a stand-alone product; (b) remove, alter or obscure any copyright, trademark or '
        'licence notice contained in the Software; (c) use the name "Zov Audio" or "Quorvex" to '
        'endorse or promote products derived from the Software without prior written permission; '
        '(d) present a modified version of the Software as an official release of Zov Audio; or '
        '(e) use the Software in any manner that infringes the rights of third parties or breaks '
        'any law or regulation that applies to you.',

        'The factory presets, graphics and documentation may be used together with the Software, '
        'but they may not be redistributed as separate content packs or sound libraries without '
        'the written consent of Zov Audio.',
    ]),
    ("4. Ownership and intellectual property", [
        'The Software is licensed, not sold. Zov Audio and its licensors retain all right, title '
        'and interest in and to the Software, including all copyrights, trademarks, trade secrets '
        'and other intellectual property rights, subject only to the rights expressly granted to '
        'you in this Agreement and in the open-source licences referred to in section 2. The names '
        '"Zov Audio" and "Quorvex" and the associated logos are trademarks of Zov Audio and no '
        'licence to use them is granted except for the purpose of truthfully identifying the '
        'Software.',
    ]),
    ("5. Your audio and projects", [
        'Zov Audio claims no ownership of, and no royalty on, the audio recordings, mixes, '
        'compositions or projects that you create with the Software. You are free to use, publish '
        'and sell your own work without any obligation to Zov Audio, and no credit is required, '
        'although it is always appreciated.',
    ]),
    ("6. Updates and support", [
        'Zov Audio may, at its discretion, provide updates, fixes or new versions of the Software. '
        'Any such update is covered by this Agreement unless it comes with a separate agreement, '
        'in which case that agreement applies. Zov Audio is under no obligation to provide '
        'updates, technical support or maintenance, and may discontinue any of these at any time. '
        'Reasonable effort will nevertheless be made to answer support requests sent through the '
        'contact channels listed in section 13.',
    ]),
    ("7. Personal data", [
        'The installer and the plug-in do not require an account, do not display advertising and '
        'do not send usage statistics to Zov Audio. If you contact Zov Audio, the information you '
        'provide is used only to answer your request and is not sold or passed on to third '
        'parties, except where the law requires it.',
    ]),
    ("8. Disclaimer of warranty", [
        'TO THE MAXIMUM EXTENT PERMITTED BY APPLICABLE LAW, THE SOFTWARE IS PROVIDED "AS IS" AND '
        '"AS AVAILABLE", WITH ALL FAULTS AND WITHOUT WARRANTY OF ANY KIND. ZOV AUDIO AND ITS '
        'LICENSORS EXPRESSLY DISCLAIM ALL WARRANTIES AND CONDITIONS, WHETHER EXPRESS, IMPLIED OR '
        'STATUTORY, INCLUDING BUT NOT LIMITED TO THE IMPLIED WARRANTIES OF MERCHANTABILITY, '
        'SATISFACTORY QUALITY, FITNESS FOR A PARTICULAR PURPOSE, ACCURACY, QUIET ENJOYMENT AND '
        'NON-INFRINGEMENT OF THIRD-PARTY RIGHTS. ZOV AUDIO DOES NOT WARRANT THAT THE SOFTWARE WILL '
        'MEET YOUR REQUIREMENTS, THAT IT WILL WORK WITH EVERY HOST APPLICATION OR OPERATING SYSTEM, '
        'THAT ITS OPERATION WILL BE UNINTERRUPTED OR ERROR-FREE, OR THAT DEFECTS WILL BE '
        'CORRECTED. THE ENTIRE RISK AS TO THE QUALITY AND PERFORMANCE OF THE SOFTWARE IS WITH YOU.',

        'You are responsible for keeping backup copies of your projects and recordings. Audio '
        'software processes signals in real time and can, in case of a fault or misuse, produce '
        'loud or unexpected output; always protect your hearing and your monitoring equipment.',
    ]),
    ("9. Limitation of liability", [
        'TO THE MAXIMUM EXTENT PERMITTED BY APPLICABLE LAW, IN NO EVENT SHALL ZOV AUDIO, ITS '
        'LICENSORS OR CONTRIBUTORS BE LIABLE FOR ANY INDIRECT, INCIDENTAL, EXEMPLARY, '
        'PUNITIVE OR CONSEQUENTIAL DAMAGES, INCLUDING BUT NOT LIMITED TO LOSS OF DATA, LOSS OF '
        'RECORDINGS OR PROJECTS, LOSS OF PROFITS, REVENUE OR GOODWILL, BUSINESS INTERRUPTION, OR '
        'DAMAGE TO HARDWARE, HOWEVER CAUSED AND ON ANY THEORY OF LIABILITY, WHETHER IN CONTRACT, '
        'STRICT LIABILITY OR TORT (INCLUDING NEGLIGENCE), ARISING IN ANY WAY OUT OF THE USE OF OR '
        'INABILITY TO USE THE SOFTWARE, EVEN IF ADVISED OF THE POSSIBILITY OF SUCH DAMAGE.',

        'WHERE LIABILITY CANNOT BE EXCLUDED, THE TOTAL LIABILITY OF ZOV AUDIO UNDER OR IN '
        'CONNECTION WITH THIS AGREEMENT SHALL NOT EXCEED THE AMOUNT YOU ACTUALLY PAID FOR THE '
        'SOFTWARE, OR TEN EUROS (EUR 10) IF THE SOFTWARE WAS OBTAINED FREE OF CHARGE. Nothing in '
        'this Agreement excludes or limits liability for death or personal injury caused by '
        'negligence, for fraud, or for any other liability that cannot be excluded or limited '
        'under the law that applies to you.',
    ]),
    ("10. Term and termination", [
        'This Agreement takes effect when you first install or use the Software and remains in '
        'force until it is terminated. You may terminate it at any time by uninstalling the '
        'Software and deleting all copies in your possession. Your rights under this Agreement '
        'terminate automatically, without notice, if you fail to comply with any of its terms. '
        'Upon termination you must stop using the Software and remove it from your computers. '
        'Sections 4, 5, 8, 9, 11 and 12 survive termination. Termination of this Agreement does '
        'not affect any rights you hold under an open-source licence referred to in section 2.',
    ]),
    ("11. Governing terms", [
        'This Agreement is governed by the laws of the country in which Zov Audio has its '
        'principal place of business, without regard to its conflict-of-law rules. The United '
        'Nations Convention on Contracts for the International Sale of Goods does not apply. If '
        'you use the Software as a consumer, you keep the protection of any mandatory provisions '
        'of the law of the country in which you live, and nothing in this Agreement affects your '
        'statutory rights as a consumer.',

        'You agree to comply with all export control and sanctions laws that apply to your use of '
        'the Software.',
    ]),
    ("12. General provisions", [
        'This Agreement, together with the open-source licences referred to in section 2, is the '
        'entire agreement between you and Zov Audio regarding the Software and supersedes any '
        'prior understanding. If any provision of this Agreement is held to be invalid or '
        'unenforceable, that provision shall be enforced to the maximum extent permissible and the '
        'remaining provisions shall remain in full force and effect. A failure or delay by Zov '
        'Audio in exercising any right under this Agreement does not operate as a waiver of that '
        'right. You may not assign or transfer this Agreement without the prior written consent of '
        'Zov Audio; Zov Audio may assign it in connection with a transfer of the Software. '
        'Headings are for convenience only and do not affect the interpretation of this Agreement.',
    ]),
    ("13. Contact", [
        'Questions about this Agreement, the Software or the open-source components it contains '
        'may be sent to Zov Audio through the support and contact page of the Zov Audio website. '
        'Please include the product name, the version number shown in the installer and a short '
        'description of your question.',
    ]),
    ("14. Third-party names", [
        'All other product and company names mentioned in the Software or in its documentation, '
        'including the names of host applications, operating systems and plug-in formats, are '
        'trademarks or registered trademarks of their owners. They are used only to '
        'identify compatible products, and their use does not imply any affiliation with or '
        'endorsement by those owners.',

        'Thank you for choosing Quorvex Light.',
    ]),
]
